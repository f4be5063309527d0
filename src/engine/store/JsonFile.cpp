#include <cctype>
#include <cerrno>
#include <chrono>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <engine/core/Log.hpp>
#include <engine/platform/ReadFile.hpp>
#include <engine/store/FileFaults.hpp>
#include <engine/store/JsonFile.hpp>

namespace engine {

namespace {

namespace fs = std::filesystem;
using Operation = FileFaults::Operation;

// Sets errno to an injected failure of the call about to be made for `file`; true when there is
// one.
bool injected(Operation operation, const fs::path& file) {
    if (const int error = FileFaults::before(operation, file); error != 0) {
        errno = error;
        return true;
    }
    return false;
}

std::string errnoMessage(int code) {
    return std::generic_category().message(code);
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool isLink(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::symlink;
}

bool nameIsTaken(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Temporary files of `file` are named "<name>.tmp-XXXXXX", the six characters chosen by mkostemp.
std::string temporaryPrefix(const fs::path& file) {
    return file.filename().string() + ".tmp-";
}

bool isTemporaryOf(const fs::path& file, std::string_view name) {
    const std::string prefix = temporaryPrefix(file);
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) {
        return false;
    }
    for (const char c : name.substr(prefix.size())) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

// A write that was killed before its rename leaves only its temporary file behind. Only regular
// files of exactly this store's naming are removed; links and anything else are left alone.
void removeTemporariesOf(const fs::path& file) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(folderOf(file), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (isTemporaryOf(file, it->path().filename().string()) &&
            it->symlink_status(ec).type() == fs::file_type::regular) {
            fs::remove(it->path(), ec);
        }
    }
}

// The names a broken copy of `file` may take, from the first (n = 1) on.
class BrokenNames {
  public:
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
    while (nameIsTaken(names(n))) {
        ++n;
    }
    if (injected(Operation::Rename, file) || ::rename(file.c_str(), names(n).c_str()) != 0) {
        return {{}, errnoMessage(errno)};
    }
    return {names(n), {}};
}

// Writes all of `bytes`, meant for `file`.
bool writeAll(int fd, std::string_view bytes, const fs::path& file) {
    while (!bytes.empty()) {
        const ssize_t count =
            injected(Operation::Write, file) ? -1 : ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Flushes `folder` after `file` was renamed in it. Returns 0, or the error number of what failed.
int syncFolder(const fs::path& folder, const fs::path& file) {
    if (const int error = FileFaults::before(Operation::FolderFlush, file); error != 0) {
        return error;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int code = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return code;
}

// Where a write of `file` lands: `file` itself, or the regular file that a link at `file` leads
// to. nullopt, with the reason in `refusal`, for a link that leads anywhere else.
std::optional<fs::path> writeTarget(const fs::path& file, std::string& refusal) {
    if (!isLink(file)) {
        return file;
    }
    std::error_code ec;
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
    removeTemporariesOf(file);
    LoadedStoreFile loaded;
    ReadFileResult read;
    if (const int error = FileFaults::before(Operation::Open, file); error != 0) {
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
        problem = "'" + file.string() + "' is a link to a file that does not exist";
    } else {
        return loaded;
    }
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

void removeLeftoverTemporaries(const fs::path& file) {
    removeTemporariesOf(file);
}

KeptCopy keepCopyAside(const fs::path& file, std::string_view bytes) {
    const BrokenNames names(file);
    for (int n = 1;; ++n) {
        const fs::path copy = names(n);
        const int fd =
            injected(Operation::Open, file)
                ? -1
                : ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         S_IRUSR | S_IWUSR);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            return {{}, errnoMessage(errno)};
        }
        bool written =
            writeAll(fd, bytes, file) && !injected(Operation::Flush, file) && ::fsync(fd) == 0;
        int code = written ? 0 : errno;
        if (::close(fd) != 0 && written) {
            written = false;
            code = errno;
        }
        if (!written) {
            ::unlink(copy.c_str());
            return {{}, errnoMessage(code)};
        }
        return {copy, {}};
    }
}

std::optional<std::string> writeJsonFileAtomically(const fs::path& file,
                                                   const nlohmann::json& value,
                                                   Durability durability) {
    const auto failed = [&](std::string_view why) {
        return "'" + file.string() + "' could not be saved (" + std::string(why) + ")";
    };
    const auto failedAt = [&](std::string_view step, int code) {
        return failed(std::string(step) + ": " + errnoMessage(code));
    };

    const std::string bytes =
        value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (bytes.size() > maxStoreFileBytes) {
        return failed("it would be larger than " + std::to_string(maxStoreFileBytes) +
                      " bytes, the most that is read back");
    }
    std::string refusal;
    const std::optional<fs::path> target = writeTarget(file, refusal);
    if (!target) {
        return failed(refusal);
    }

    std::string temporary = (folderOf(*target) / (temporaryPrefix(*target) + "XXXXXX")).string();
    // mkostemp creates the file with mode 0600; fchmod makes that independent of the C library.
    const int fd = injected(Operation::Open, file) ? -1 : ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return failedAt("creating a temporary file", errno);
    }
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, bytes, file) &&
                         (durability == Durability::Throwaway ||
                          (!injected(Operation::Flush, file) && ::fsync(fd) == 0));
    int code = errno;
    const bool closed = ::close(fd) == 0;
    if (written && !closed) {
        code = errno;
    }
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return failedAt("writing a temporary file", code);
    }
    if (injected(Operation::Rename, file) || ::rename(temporary.c_str(), target->c_str()) != 0) {
        code = errno;
        ::unlink(temporary.c_str());
        return failedAt("renaming the temporary file", code);
    }
    if (durability == Durability::Durable) {
        if (const int folderCode = syncFolder(folderOf(*target), file); folderCode != 0) {
            return failedAt("flushing the folder", folderCode);
        }
    }
    return std::nullopt;
}

}  // namespace engine
