// The file side of the stores. A store's file is read only when it is a regular file of a sane
// size that holds the flat shape the stores write; whatever else stands under its name is moved
// aside and kept. A write goes through a temporary file renamed over the old one, so the file
// always holds either the old or the new state, never a mix.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <engine/store/AtomicFile.hpp>
#include <engine/store/FlatJson.hpp>

namespace engine {

// The largest store file that is read, and so the largest that is written.
inline constexpr std::size_t maxStoreFileBytes = 1024 * 1024;

struct LoadedStoreFile {
    nlohmann::json values = nlohmann::json::object();  // what the file held, or nothing
    std::string bytes;                                 // the file as read, when values came from it
    // Set when a broken file could not be moved aside: writing over it would lose it.
    std::optional<std::string> writeRefusal;
};

// Loads the store kept in `file`. A missing file is an empty store and logs nothing. Anything
// else that is not a flat object of `kinds` (a file that cannot be opened, a FIFO, a device, a
// folder, a file over maxStoreFileBytes, broken JSON, nesting, null, a value of another kind) is
// renamed to "<name>.broken-<unix time>" (with a counter if that name is taken), a warning is
// logged and the store starts empty. A link is moved aside itself, never its target; a FIFO or a
// device is never read. Temporary files that a killed writer of `file` left beside it are
// removed; the caller holds the data folder's lock, so they belong to no live writer.
LoadedStoreFile loadStoreFile(const std::filesystem::path& file, ValueKinds kinds);

struct KeptCopy {
    std::filesystem::path path;  // set when the copy was made
    std::string error;           // otherwise why not
};

// Writes `bytes` to a new file (mode 0600) beside `file`, named as a broken file is moved aside;
// like every file written through StagedFile, it appears whole or not at all.
KeptCopy keepCopyAside(const std::filesystem::path& file, std::string_view bytes);

// Renames whatever stands under the name `file` (a file, a link, a folder, a FIFO) to
// "<name>.broken-<unix time>", as loadStoreFile does with a broken store, for files read by
// other means.
KeptCopy setFileAside(const std::filesystem::path& file);

// Replaces `file` by `value`: writes a temporary file (mode 0600) in the same folder, renames it
// over `file`, and when Durable flushes the temporary file before the rename and the folder after
// it. A link at `file` that leads to a regular file is followed (the temporary file is written
// beside the target and renamed over it); any other link is refused and left alone. Returns why
// the write failed, or nullopt when it succeeded; on a failure before the rename the old file is
// untouched. Invalid UTF-8 in strings is written as U+FFFD.
[[nodiscard]] std::optional<std::string> writeJsonFileAtomically(const std::filesystem::path& file,
                                                                 const nlohmann::json& value,
                                                                 Durability durability);

}  // namespace engine
