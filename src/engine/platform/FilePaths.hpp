// What the file layers ask of a path and an error number, in one place: the folder a file lies
// in, whether a name is a symbolic link itself, and the text of an errno value.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

// The folder `file` lies in; "." for a bare name.
inline std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Whether the name `path` is a symbolic link (never followed).
inline bool isLink(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::symlink;
}

inline std::string errnoMessage(int code) {
    return std::generic_category().message(code);
}

}  // namespace engine
