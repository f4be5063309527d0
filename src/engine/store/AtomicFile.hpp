// Files that appear whole or not at all. The bytes go into a new temporary file beside the file's
// place, created exclusively (it follows no link and takes no name that is there), with every
// write and the flush checked; only a file written whole is renamed into place, and the folder is
// flushed after. The stores and every picture the game saves are written this way, and the
// failures that tests plan through FileFaults reach every step of it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace engine {

enum class Durability {
    Durable,    // every write reaches the disk before it counts (a player's data)
    Throwaway,  // writes skip the flushes to disk (the temporary folder of sim and bot runs)
};

// A file written whole under a temporary name "<name>.tmp-XXXXXX" (the six characters chosen by
// mkostemp) beside `file`, until it is put in place. A temporary file that is not put in place is
// removed when the StagedFile goes.
class StagedFile {
  public:
    enum class Placing {
        Placed,
        NameTaken,  // something (a file, a link, a folder) has the name: nothing was done
        Failed,     // see error()
    };

    // Writes `bytes` into a new temporary file beside `file` with the permissions `mode`,
    // flushed to disk when Durable. `file` is also the file FileFaults is asked about.
    StagedFile(std::filesystem::path file, std::string_view bytes, Durability durability,
               mode_t mode = 0600);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Whether the temporary file was written whole; error() says why not.
    bool ok() const { return written_ && error_.empty(); }
    // The step that failed and why ("renaming the temporary file: Permission denied").
    const std::string& error() const { return error_; }

    // Renames the file over `file`: whatever stands under that name is replaced, a link itself
    // and never what it leads to; a folder there refuses. False, with error() set, on failure;
    // when only the folder flush after the rename failed, the new file is in place.
    bool replace();
    // Gives the file the name `target` in the same folder only if nothing has that name, not
    // even a dangling link. As with replace(), a failed folder flush leaves the file in place.
    Placing placeNew(const std::filesystem::path& target);

  private:
    bool flushFolder();

    std::filesystem::path file_;
    std::string temporary_;  // the temporary file's path while it exists, else empty
    Durability durability_;
    bool written_ = false;
    std::string error_;
};

// Replaces `file` by `bytes` through a StagedFile (so a link at `file` is replaced, not followed).
// Returns why the write failed, or nothing; on a failure before the rename the old file is
// untouched.
[[nodiscard]] std::optional<std::string> writeFileAtomically(const std::filesystem::path& file,
                                                             std::string_view bytes,
                                                             Durability durability,
                                                             mode_t mode = 0600);

// Removes the temporary files that a killed writer of `file` left beside it: regular files of
// exactly its temporary naming, never links or anything else. The caller holds the data folder's
// lock, so they belong to no live writer.
void removeLeftoverTemporaries(const std::filesystem::path& file);

}  // namespace engine
