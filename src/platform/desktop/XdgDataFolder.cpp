/*
 * Turns an optional override or two environment values into the absolute path of a folder that
 * exists on disk. The choice is plain path work that touches no file; the resolving step feeds it
 * the environment, cleans the path, creates what is missing and returns the first failure as text.
 */
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include <sys/stat.h>

#include <platform/desktop/XdgDataFolder.hpp>

namespace engine {

namespace fs = std::filesystem;

std::optional<fs::path> chooseDataFolder(const fs::path& override, std::string_view xdgDataHome,
                                         std::string_view home) {
    if (!override.empty()) {
        return override;
    }
    if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / "quonterra";
    }
    if (!home.empty()) {
        return fs::path(home) / ".local" / "share" / "quonterra";
    }
    return std::nullopt;
}

DataFolderResult resolveDataFolder(const fs::path& override) {
    const std::optional<fs::path> chosen =
        chooseDataFolder(override, environmentValue("XDG_DATA_HOME"), environmentValue("HOME"));
    if (!chosen) {
        return DataFolderResult::failure(
            "no data folder: neither XDG_DATA_HOME nor HOME is set; use --data-dir DIR");
    }
    std::error_code ec;
    // Normalizing alone would leave a relative path relative: with /home/u as the working
    // directory, "../x/./y" becomes /home/x/y.
    fs::path folder = fs::absolute(*chosen, ec).lexically_normal();
    if (ec) {
        return DataFolderResult::failure("the data folder " + chosen->string() + ": " +
                                         ec.message());
    }
    // "a/b/" names the folder b; without the trailing separator its parent is a, not a/b.
    if (!folder.has_filename() && folder.has_relative_path()) {
        folder = folder.parent_path();
    }
    const std::string name = "the data folder " + folder.string();
    fs::create_directories(folder.parent_path(), ec);
    if (ec) {
        return DataFolderResult::failure(name + " cannot be made: " + ec.message());
    }
    // Only this last folder is made private; its parents got the default mode above. EEXIST is the
    // normal case once the folder was made, but mkdir reports it for a plain file too, so the
    // check below tells them apart.
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        return DataFolderResult::failure(name + " cannot be made: " + errnoMessage(errno));
    }
    if (!fs::is_directory(folder, ec)) {
        return DataFolderResult::failure(name + " exists and is not a folder");
    }
    return {folder, {}};
}

}  // namespace engine
