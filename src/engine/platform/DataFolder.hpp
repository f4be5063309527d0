// The fresh temporary folder that runs which keep nothing use as their data folder (sim and bot
// without --data-dir, an engine given no folder), so that they never touch a player's progress.
// The folder that lasts is the platform's to choose: on the desktop the one given with --data-dir,
// else the per-user data folder (platform/desktop/XdgDataFolder.hpp); in the browser /data, which
// the page keeps in the browser's storage.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A folder, or why there is none.
struct DataFolderResult {
    std::filesystem::path path;  // set when ok()
    std::string error;           // set otherwise
    bool ok() const { return error.empty(); }

    static DataFolderResult failure(std::string message) { return {{}, std::move(message)}; }
};

// The value of an environment variable; empty when it is not set. The folders follow it.
std::string_view environmentValue(const char* name);
// The words of an errno value, for a message about a folder.
std::string errnoMessage(int code);

// Creates a new empty folder "quonterra-XXXXXX" (mode 0700) under $TMPDIR, or /tmp. The caller
// owns it and removes it when done.
DataFolderResult makeThrowawayDataFolder();

}  // namespace engine
