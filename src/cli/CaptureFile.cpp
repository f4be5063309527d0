/*
 * Checks a capture path from the outside in, first its name, then its folder, then the file, and
 * returns the first problem found, so later tests can rely on earlier ones. It creates and opens
 * nothing.
 */
#include "CaptureFile.hpp"

#include <system_error>

#include <unistd.h>

#include <engine/platform/FilePaths.hpp>

namespace cli {

std::string captureFileProblem(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    if (file.empty() || !file.has_filename()) {
        return "'" + file.string() + "' names no file";
    }
    // Passing an error code keeps the status calls from throwing; the file type they return
    // decides the outcome.
    std::error_code error;
    const fs::path folder = engine::folderOf(file);
    const fs::file_status folderStatus = fs::status(folder, error);
    if (!fs::exists(folderStatus)) {
        return "the folder " + folder.string() + " does not exist";
    }
    if (!fs::is_directory(folderStatus)) {
        return folder.string() + " is not a folder";
    }
    // Creating a file needs search permission on the folder as well as write permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "the folder " + folder.string() + " cannot be written";
    }
    const fs::file_status fileStatus = fs::status(file, error);
    if (!fs::exists(fileStatus)) {
        return {};
    }
    if (fs::is_directory(fileStatus)) {
        return file.string() + " is a folder";
    }
    if (!fs::is_regular_file(fileStatus)) {
        return file.string() + " is not a regular file";
    }
    if (::access(file.c_str(), W_OK) != 0) {
        return file.string() + " cannot be written";
    }
    return {};
}

}  // namespace cli
