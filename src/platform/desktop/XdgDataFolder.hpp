// Where the desktop keeps the player's data: the folder given with --data-dir, else the per-user
// data folder of the XDG base directory rules.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include <engine/platform/DataFolder.hpp>

namespace engine {

// The folder to use, from the override (empty when none was given), XDG_DATA_HOME and HOME:
// the override, else "$XDG_DATA_HOME/quonterra", else "$HOME/.local/share/quonterra". A relative
// XDG_DATA_HOME is ignored, as the XDG base directory rules ask. nullopt when nothing is known.
std::optional<std::filesystem::path> chooseDataFolder(const std::filesystem::path& override,
                                                      std::string_view xdgDataHome,
                                                      std::string_view home);

// Chooses the folder from the environment and creates it (mode 0700, its parents as usual) if it
// does not exist yet. The returned path is absolute. A path that exists and is not a folder (nor a
// link to one) is an error.
DataFolderResult resolveDataFolder(const std::filesystem::path& override = {});

}  // namespace engine
