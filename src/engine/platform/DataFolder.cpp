#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

#include <engine/platform/DataFolder.hpp>

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

DataFolderResult failure(std::string message) {
    return {{}, std::move(message)};
}

std::string errnoMessage(int code) {
    return std::generic_category().message(code);
}

}  // namespace

DataFolderResult makeThrowawayDataFolder() {
    const std::string_view tmpdir = environment("TMPDIR");
    const fs::path base = tmpdir.empty() ? fs::path("/tmp") : fs::path(tmpdir);
    std::string folder = (base / "quonterra-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        return failure("could not make a temporary folder in " + base.string() + ": " +
                       errnoMessage(errno));
    }
    return {folder, {}};
}

}  // namespace engine
