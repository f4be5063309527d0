/*
 * Makes the temporary data folder and gives the small environment and errno helpers it needs; a
 * failure comes back as a message that names the base folder.
 */
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

#include <engine/platform/DataFolder.hpp>

namespace engine {

namespace fs = std::filesystem;

// Unset and set-but-empty look the same to the caller. The view points into the environment itself
// and owns nothing.
std::string_view environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

std::string errnoMessage(int code) {
    return std::generic_category().message(code);
}

DataFolderResult makeThrowawayDataFolder() {
    const std::string_view tmpdir = environmentValue("TMPDIR");
    const fs::path base = tmpdir.empty() ? fs::path("/tmp") : fs::path(tmpdir);
    std::string folder = (base / "quonterra-XXXXXX").string();
    // mkdtemp writes the chosen letters over the X's in place, so `folder` must be a writable
    // string and holds the real name afterwards.
    if (::mkdtemp(folder.data()) == nullptr) {
        return DataFolderResult::failure("could not make a temporary folder in " + base.string() +
                                         ": " + errnoMessage(errno));
    }
    return {folder, {}};
}

}  // namespace engine
