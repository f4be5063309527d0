/*
 * Stages bytes in a temporary file and then renames it into place. The StagedFile constructor does
 * all the writing; replace() or placeNew() does the rename and the folder flush, and refuses if
 * the writing failed. temporary_ carries the ownership: it is set once the file exists and cleared
 * once it is renamed, and the destructor removes whatever it still names. Failures planned in
 * FileFaults take the same path as real ones.
 */
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <engine/platform/FilePaths.hpp>
#include <engine/store/AtomicFile.hpp>
#include <engine/store/FileFaults.hpp>

namespace engine {

namespace {

namespace fs = std::filesystem;
using Operation = FileFaults::Operation;

// Both the creation and the cleanup of temporaries build on this, so their naming cannot drift
// apart: "save.json" gives "save.json.tmp-".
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

// Writes all of `bytes`, meant for `file`.
bool writeAll(int fd, std::string_view bytes, const fs::path& file) {
    // write() may take only a part: of 10 bytes, a count of 4 leaves 6 for the next round. EINTR
    // means a signal came before any byte was written, so the same bytes are tried again.
    while (!bytes.empty()) {
        const ssize_t count = FileFaults::failsNow(Operation::Write, file)
                                  ? -1
                                  : ::write(fd, bytes.data(), bytes.size());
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

// Gives `from` the name `to` unless something has that name. Returns 0, EEXIST when the name is
// taken, or the error number of what failed. Where the file system cannot refuse a taken name in
// the rename itself, a hard link takes the name and the old one is dropped; where it has no hard
// links either (the browser's), the name is looked up first: the data folder's lock keeps other
// writers of the game away, so nothing takes the name in between.
int renameWithoutReplacing(const char* from, const char* to) {
#if defined(RENAME_NOREPLACE) && !defined(__EMSCRIPTEN__)
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These two mean that the file system or the kernel does not support the flag; any other
    // error, EEXIST among them, is the answer.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
#endif
    if (::link(from, to) == 0) {
        ::unlink(from);
        return 0;
    }
    if (errno != EPERM && errno != EMLINK && errno != EOPNOTSUPP && errno != ENOSYS) {
        return errno;
    }
    struct stat status {};
    // lstat looks at the name itself, so a dangling link counts as taken.
    if (::lstat(to, &status) == 0) {
        return EEXIST;
    }
    if (errno != ENOENT) {
        return errno;
    }
    return ::rename(from, to) == 0 ? 0 : errno;
}

}  // namespace

StagedFile::StagedFile(fs::path file, std::string_view bytes, Durability durability, mode_t mode)
    : file_(std::move(file)), durability_(durability) {
    std::string temporary = (folderOf(file_) / (temporaryPrefix(file_) + "XXXXXX")).string();
    // mkostemp creates the file exclusively (O_EXCL), so no link or file already there is used.
    const int fd =
        FileFaults::failsNow(Operation::Open, file_) ? -1 : ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error_ = "creating a temporary file: " + errnoMessage(errno);
        return;
    }
    // Set only now, so that the destructor never removes a file that mkostemp did not create.
    temporary_ = std::move(temporary);
    // The chain stops at the first failure and leaves its errno. fchmod sets exactly `mode`, as
    // the umask does not apply to it, and fsync has to follow the last write to cover all bytes.
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes, file_) &&
                         (durability_ == Durability::Throwaway ||
                          (!FileFaults::failsNow(Operation::Flush, file_) && ::fsync(fd) == 0));
    // close() may overwrite errno, so an earlier failure is saved first; the error of close()
    // counts only if everything before it succeeded.
    int code = errno;
    const bool closed = ::close(fd) == 0;
    if (written && !closed) {
        code = errno;
    }
    if (!written || !closed) {
        error_ = "writing a temporary file: " + errnoMessage(code);
        return;
    }
    written_ = true;
}

StagedFile::~StagedFile() {
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

bool StagedFile::flushFolder() {
    if (durability_ == Durability::Throwaway) {
        return true;
    }
    // A rename changes the folder, not the file, so the fsync of the file alone does not make the
    // new name survive a power cut.
    int code = FileFaults::before(Operation::FolderFlush, file_);
    if (code == 0) {
        const int fd = ::open(folderOf(file_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            code = errno;
        } else {
            code = ::fsync(fd) == 0 ? 0 : errno;
            ::close(fd);
        }
    }
    if (code != 0) {
        error_ = "flushing the folder: " + errnoMessage(code);
        return false;
    }
    return true;
}

bool StagedFile::replace() {
    if (!ok()) {
        return false;
    }
    if (FileFaults::failsNow(Operation::Rename, file_) ||
        ::rename(temporary_.c_str(), file_.c_str()) != 0) {
        error_ = "renaming the temporary file: " + errnoMessage(errno);
        return false;
    }
    // Cleared before the flush: the temporary name is gone even if the flush fails, so the
    // destructor has nothing to remove.
    temporary_.clear();
    return flushFolder();
}

StagedFile::Placing StagedFile::placeNew(const fs::path& target) {
    if (!ok()) {
        return Placing::Failed;
    }
    const int code = FileFaults::failsNow(Operation::Rename, file_)
                         ? errno
                         : renameWithoutReplacing(temporary_.c_str(), target.c_str());
    // Neither error_ nor the temporary file is touched, so the caller can try another name with
    // the same StagedFile.
    if (code == EEXIST) {
        return Placing::NameTaken;
    }
    if (code != 0) {
        error_ = "renaming the temporary file: " + errnoMessage(code);
        return Placing::Failed;
    }
    temporary_.clear();
    return flushFolder() ? Placing::Placed : Placing::Failed;
}

std::optional<std::string> writeFileAtomically(const fs::path& file, std::string_view bytes,
                                               Durability durability, mode_t mode) {
    StagedFile staged(file, bytes, durability, mode);
    if (!staged.replace()) {
        return staged.error();
    }
    return std::nullopt;
}

void removeLeftoverTemporaries(const fs::path& file) {
    std::error_code ec;
    // increment() sets ec anew, so a file that cannot be examined or removed is passed over and
    // does not end the walk.
    for (auto it = fs::directory_iterator(folderOf(file), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (isTemporaryOf(file, it->path().filename().string()) &&
            it->symlink_status(ec).type() == fs::file_type::regular) {
            fs::remove(it->path(), ec);
        }
    }
}

}  // namespace engine
