/*
 * Turns a store's file into checked JSON values and writes such values back, keeping content it
 * cannot use instead of overwriting it. Loading clears leftover temporaries, reads and parses;
 * each kind of trouble then meets at one exit, where setAside() frees the name or, failing that,
 * the result carries a refusal to write. Saving checks the size and resolves a link before it
 * writes. These functions keep no state of their own: what a caller must remember travels in the
 * returned structs.
 */
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <system_error>

#include <engine/core/Log.hpp>
#include <engine/platform/FilePaths.hpp>
#include <engine/platform/ReadFile.hpp>
#include <engine/store/FileFaults.hpp>
#include <engine/store/JsonFile.hpp>

namespace engine {

namespace {

namespace fs = std::filesystem;
using Operation = FileFaults::Operation;

// symlink_status() looks at the name itself, so a link whose target is gone still counts as taken.
bool nameIsTaken(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// The names a broken copy of `file` may take, from the first (n = 1) on.
class BrokenNames {
  public:
    // The clock is read once, so one object's names share their time: for save.json at second
    // 1700000000 they run save.json.broken-1700000000, then the same with -2, then with -3.
    explicit BrokenNames(const fs::path& file)
        : folder_(folderOf(file)),
          base_(file.filename().string() + ".broken-" +
                std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count())) {}

    fs::path operator()(int n) const {
        return folder_ / (n == 1 ? base_ : base_ + "-" + std::to_string(n));
    }

  private:
    fs::path folder_;
    std::string base_;
};

// Renames whatever stands under the name `file` out of the way, keeping it for the player or a
// bug report. rename() moves the directory entry only: a link's target, a FIFO or a device is
// never opened.
KeptCopy setAside(const fs::path& file) {
    const BrokenNames names(file);
    int n = 1;
    // rename() silently replaces a file that already has the new name, so without this search a
    // second broken file within the same second would wipe out the first.
    while (nameIsTaken(names(n))) {
        ++n;
    }
    // An injected failure sets errno and skips the real rename(), so the one read of errno below
    // serves both.
    if (FileFaults::failsNow(Operation::Rename, file) ||
        ::rename(file.c_str(), names(n).c_str()) != 0) {
        return {{}, errnoMessage(errno)};
    }
    return {names(n), {}};
}

// Where a write of `file` lands: `file` itself, or the regular file that a link at `file` leads
// to. nullopt, with the reason in `refusal`, for a link that leads anywhere else.
std::optional<fs::path> writeTarget(const fs::path& file, std::string& refusal) {
    if (!isLink(file)) {
        return file;
    }
    std::error_code ec;
    // Renaming over the link would replace the link and leave its target with the old values, so
    // the real path is returned. canonical() follows a whole chain of links and fails on a missing
    // target or a loop.
    const fs::path target = fs::canonical(file, ec);
    if (ec) {
        refusal = "it is a link that leads nowhere (" + ec.message() + "); the link is left alone";
        return std::nullopt;
    }
    if (!fs::is_regular_file(target, ec)) {
        refusal = "it is a link to " + target.string() +
                  ", which is not a regular file; the link is left alone";
        return std::nullopt;
    }
    return target;
}

}  // namespace

LoadedStoreFile loadStoreFile(const fs::path& file, ValueKinds kinds) {
    removeLeftoverTemporaries(file);
    LoadedStoreFile loaded;
    ReadFileResult read;
    if (const int error = FileFaults::before(Operation::Open, file); error != 0) {
        // An injected ENOENT counts as a missing file, so it takes the same branches below as a
        // real one.
        read.missing = error == ENOENT;
        read.error = "'" + file.string() + "' cannot be opened: " + errnoMessage(error);
    } else {
        read = readRegularFile(file, maxStoreFileBytes);
    }
    std::string problem;
    if (read.ok()) {
        FlatJsonResult parsed = parseFlatObject(read.bytes, kinds);
        if (parsed.ok()) {
            loaded.values = std::move(parsed.object);
            loaded.bytes = std::move(read.bytes);
            return loaded;
        }
        problem = "'" + file.string() + "' cannot be loaded: " + parsed.failure;
    } else if (!read.missing) {
        problem = read.error;
    } else if (isLink(file)) {
        // Opening a dangling link also reports a missing file; only the isLink() check tells it
        // from a store that was never written.
        problem = "'" + file.string() + "' is a link to a file that does not exist";
    } else {
        return loaded;
    }
    // Asked before the rename, since afterwards the link no longer stands under this name.
    const std::string what = isLink(file) ? "the link" : "it";
    const KeptCopy aside = setAside(file);
    if (aside.error.empty()) {
        log::warning(problem + "; kept " + what + " as " + aside.path.filename().string() +
                     " and started from defaults");
    } else {
        loaded.writeRefusal = "'" + file.string() + "' is broken and could not be moved aside (" +
                              aside.error + "), so it is not written over";
        log::warning(problem + "; could not move " + what + " aside (" + aside.error +
                     "), so it is left as it is and not written over; started from defaults");
    }
    return loaded;
}

KeptCopy setFileAside(const fs::path& file) {
    return setAside(file);
}

KeptCopy keepCopyAside(const fs::path& file, std::string_view bytes) {
    StagedFile copy(file, bytes, Durability::Durable);
    const BrokenNames names(file);
    // `continue` goes on with the next n, so one staged copy is tried under name after name until
    // it is placed or fails for another reason.
    for (int n = 1;; ++n) {
        switch (copy.placeNew(names(n))) {
            case StagedFile::Placing::Placed:
                return {names(n), {}};
            case StagedFile::Placing::NameTaken:
                continue;
            case StagedFile::Placing::Failed:
                return {{}, copy.error()};
        }
    }
}

std::optional<std::string> writeJsonFileAtomically(const fs::path& file,
                                                   const nlohmann::json& value,
                                                   Durability durability) {
    const auto failed = [&](std::string_view why) {
        return "'" + file.string() + "' could not be saved (" + std::string(why) + ")";
    };

    const std::string bytes =
        value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // A larger file would be set aside as broken at the next load. The final newline counts:
    // 1048576 bytes in total pass, 1048577 are refused while the old file is still untouched.
    if (bytes.size() > maxStoreFileBytes) {
        return failed("it would be larger than " + std::to_string(maxStoreFileBytes) +
                      " bytes, the most that is read back");
    }
    std::string refusal;
    const std::optional<fs::path> target = writeTarget(file, refusal);
    if (!target) {
        return failed(refusal);
    }

    if (std::optional<std::string> why = writeFileAtomically(*target, bytes, durability)) {
        return failed(*why);
    }
    return std::nullopt;
}

}  // namespace engine
