/*
 * Opens the file first and then examines the open descriptor, so that the checks and the read
 * concern the same file even if the path is replaced meanwhile. Each failure returns early with
 * error set and bytes empty. The contents gather in a local string and move into the result only
 * after the end of the file was seen.
 */
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <engine/platform/ReadFile.hpp>

namespace engine {

namespace {

std::string describe(const std::filesystem::path& file, const std::string& what) {
    return "'" + file.string() + "' " + what;
}

// Closes the descriptor on every path out of the read.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

}  // namespace

ReadFileResult readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    ReadFileResult result;
    // O_CLOEXEC keeps the descriptor out of programs the game starts while the read is under way.
    const Descriptor descriptor{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (descriptor.fd < 0) {
        // Only ENOENT counts as missing; a file that exists but may not be opened gives an error
        // with missing false.
        result.missing = errno == ENOENT;
        result.error = describe(
            file, result.missing ? "does not exist"
                                 : std::string("cannot be opened: ") + std::strerror(errno));
        return result;
    }
    struct stat status {};
    if (::fstat(descriptor.fd, &status) != 0) {
        result.error = describe(file, std::string("cannot be examined: ") + std::strerror(errno));
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.error = describe(
            file, S_ISDIR(status.st_mode) ? "is a folder, not a file" : "is not a regular file");
        return result;
    }
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(status.st_size) > maxBytes) {
        result.error = describe(file, tooLarge);
        return result;
    }
    // Read until the end, one byte past the limit at most, in case the file grows meanwhile.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    while (true) {
        // A full buffer must grow before the next read, since a read of zero bytes would return 0
        // and look like the end. With maxBytes 10 and a file of 4 bytes that keeps growing, the
        // buffer goes 5, 10, 11; filling the eleventh byte proves the file too large.
        if (filled == bytes.size()) {
            if (bytes.size() > maxBytes) {
                result.error = describe(file, tooLarge);
                return result;
            }
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t count = ::read(descriptor.fd, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            result.error = describe(file, std::string("cannot be read: ") + std::strerror(errno));
            return result;
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    // Cuts off the unused tail, at least the one spare byte.
    bytes.resize(filled);
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace engine
