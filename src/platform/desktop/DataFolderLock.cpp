#include <array>
#include <cerrno>
#include <charconv>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <engine/core/Log.hpp>
#include <platform/desktop/DataFolderLock.hpp>

namespace engine {

namespace {

std::string errnoMessage(int code) {
    return std::generic_category().message(code);
}

DataFolderLockResult refused(std::string message, bool heldElsewhere = false) {
    DataFolderLockResult result;
    result.error = std::move(message);
    result.heldElsewhere = heldElsewhere;
    return result;
}

// The holder writes its process number into the lock file, so that a refusal can name it. It is
// only a hint for the message: the lock itself is the flock.
void writeHolder(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    }
}

// " (process N)" when the lock file names a holder, else nothing.
std::string holderOf(int fd) {
    std::array<char, 24> buffer{};
    const ssize_t count = ::pread(fd, buffer.data(), buffer.size(), 0);
    if (count <= 0) {
        return {};
    }
    long pid = 0;
    const char* end = buffer.data() + count;
    const auto [last, error] = std::from_chars(buffer.data(), end, pid);
    if (error != std::errc() || pid <= 0 || last == buffer.data() ||
        (last != end && *last != '\n')) {
        return {};
    }
    return " (process " + std::to_string(pid) + ")";
}

}  // namespace

DataFolderLockResult DataFolderLock::acquire(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / fileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        const int code = errno;
        return refused("cannot lock the data folder " + folder.string() + ": " + file.string() +
                       (code == ELOOP ? " is a link" : ": " + errnoMessage(code)));
    }
    DataFolderLock lock(fd, folder);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return refused("cannot lock the data folder " + folder.string() + ": " + file.string() +
                       " is not a regular file");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if (code == EWOULDBLOCK) {
            return refused("the game is already running with the data folder " + folder.string() +
                               (status.st_nlink == 1 ? holderOf(fd) : ""),
                           true);
        }
        return refused("cannot lock the data folder " + folder.string() + ": " +
                       errnoMessage(code));
    }
    // A lock file with other names (hard links) is some other file too: it still serves as the
    // lock, since every holder opens it by this name, but nothing is written into it.
    if (::fstat(fd, &status) == 0 && status.st_nlink == 1) {
        writeHolder(fd);
    } else {
        log::warning("the lock file " + file.string() +
                     " has other names (hard links), so it is used as it is and not written to");
    }
    DataFolderLockResult result;
    result.lock.emplace(std::move(lock));
    return result;
}

DataFolderLock::DataFolderLock(int fd, std::filesystem::path folder)
    : fd_(fd), folder_(std::move(folder)) {}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), folder_(std::move(other.folder_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        folder_ = std::move(other.folder_);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    release();
}

// Closing the only descriptor of the open file releases its flock.
void DataFolderLock::release() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace engine
