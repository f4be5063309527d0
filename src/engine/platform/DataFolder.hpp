// The fresh temporary folder that runs which keep nothing use as their data folder (sim and bot
// without --data-dir, an engine given no folder), so that they never touch a player's progress.
// The folder that lasts is the platform's to choose: on the desktop the one given with --data-dir,
// else the per-user data folder (platform/desktop/XdgDataFolder.hpp); in the browser /data, which
// the page keeps in the browser's storage.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A folder, or why there is none.
struct DataFolderResult {
    std::filesystem::path path;  // set when ok()
    std::string error;           // set otherwise
    bool ok() const { return error.empty(); }
};

// Creates a new empty folder "quonterra-XXXXXX" (mode 0700) under $TMPDIR, or /tmp. The caller
// owns it and removes it when done.
DataFolderResult makeThrowawayDataFolder();

}  // namespace engine
