#include <cerrno>
#include <chrono>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <engine/core/Log.hpp>
#include <engine/store/JsonFile.hpp>

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string errnoMessage(int code) {
    return std::generic_category().message(code);
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Temporary files of `file` are named "<name>.tmp-XXXXXX".
std::string temporaryPrefix(const fs::path& file) {
    return file.filename().string() + ".tmp-";
}

// A write that was killed before its rename leaves only its temporary file behind.
void removeLeftoverTemporaries(const fs::path& file) {
    const std::string prefix = temporaryPrefix(file);
    std::error_code ec;
    for (auto it = fs::directory_iterator(folderOf(file), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && it->is_regular_file(ec)) {
            fs::remove(it->path(), ec);
        }
    }
}

bool nameIsTaken(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Renames a broken file out of the way, keeping it for the player or a bug report.
std::optional<fs::path> setAside(const fs::path& file) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string base = file.filename().string() + ".broken-" + std::to_string(now);
    fs::path target = folderOf(file) / base;
    for (int n = 2; nameIsTaken(target); ++n) {
        target = folderOf(file) / (base + "-" + std::to_string(n));
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        return std::nullopt;
    }
    return target;
}

enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome readWholeFile(const fs::path& file, std::string& bytes, std::string& failure) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return ReadOutcome::Missing;
        }
        failure = "it cannot be opened: " + errnoMessage(errno);
        return ReadOutcome::Failed;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            failure = "it cannot be read: " + errnoMessage(errno);
            ::close(fd);
            return ReadOutcome::Failed;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return ReadOutcome::Read;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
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

// Returns 0, or the error number of what failed.
int syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int code = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return code;
}

}  // namespace

std::optional<nlohmann::json> loadJsonFile(const fs::path& file) {
    removeLeftoverTemporaries(file);
    std::string bytes;
    std::string failure;
    switch (readWholeFile(file, bytes, failure)) {
        case ReadOutcome::Missing:
            return std::nullopt;
        case ReadOutcome::Failed:
            break;
        case ReadOutcome::Read: {
            nlohmann::json value = nlohmann::json::parse(bytes, nullptr, false);
            if (value.is_object()) {
                return value;
            }
            failure =
                value.is_discarded() ? "it is not valid JSON" : "its top level is not an object";
            break;
        }
    }
    const std::optional<fs::path> aside = setAside(file);
    log::warning(file.string() + " could not be loaded (" + failure + "); " +
                 (aside ? "kept it as " + aside->filename().string()
                        : std::string("could not move it aside")) +
                 " and started from defaults");
    return std::nullopt;
}

std::optional<std::string> writeJsonFileAtomically(const fs::path& file,
                                                   const nlohmann::json& value,
                                                   Durability durability) {
    const std::string bytes =
        value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const auto failed = [&](std::string_view step, int code) {
        return file.string() + " could not be saved (" + std::string(step) + ": " +
               errnoMessage(code) + ")";
    };

    std::string temporary = (folderOf(file) / (temporaryPrefix(file) + "XXXXXX")).string();
    // mkostemp creates the file with mode 0600; fchmod makes that independent of the C library.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return failed("creating a temporary file", errno);
    }
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, bytes) &&
                         (durability == Durability::Throwaway || ::fsync(fd) == 0);
    int code = errno;
    const bool closed = ::close(fd) == 0;
    if (written && !closed) {
        code = errno;
    }
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return failed("writing a temporary file", code);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        code = errno;
        ::unlink(temporary.c_str());
        return failed("renaming the temporary file", code);
    }
    if (durability == Durability::Durable) {
        if (const int folderCode = syncFolder(folderOf(file)); folderCode != 0) {
            return failed("flushing the folder", folderCode);
        }
    }
    return std::nullopt;
}

}  // namespace engine
