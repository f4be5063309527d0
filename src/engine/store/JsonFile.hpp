// The file side of the stores: a JSON object is loaded from a file that may be missing, broken or
// half-written by a killed process, and written back so that the file always holds either the
// old or the new state, never a mix.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

enum class Durability {
    Durable,    // every write reaches the disk before it counts (a player's data)
    Throwaway,  // writes skip the flushes to disk (the temporary folder of sim and bot runs)
};

// Loads the JSON object kept in `file`. A missing file gives nullopt and logs nothing. A file
// that cannot be read or parsed, or whose top level is not an object, is renamed to
// "<name>.broken-<unix time>" (with a counter if that name is taken), a warning is logged and
// nullopt is returned. Temporary files left beside it by a killed writer are removed.
std::optional<nlohmann::json> loadJsonFile(const std::filesystem::path& file);

// Replaces `file` by `value`: writes a temporary file (mode 0600) in the same folder, renames it
// over `file`, and when Durable flushes the temporary file before the rename and the folder
// after it. Returns why the write failed, or nullopt when it succeeded; on a failure before the
// rename the old file is untouched. Invalid UTF-8 in strings is written as U+FFFD.
[[nodiscard]] std::optional<std::string> writeJsonFileAtomically(const std::filesystem::path& file,
                                                                 const nlohmann::json& value,
                                                                 Durability durability);

}  // namespace engine
