#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <platform/desktop/PicturesFolder.hpp>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// How long xdg-user-dir may take in all, and how much of what it prints is read.
constexpr std::chrono::milliseconds kLimit{2000};
constexpr std::size_t kMaxOutput = 4096;
// How often a child that closed its output is looked at until it ends.
constexpr int kExitCheckMilliseconds = 10;

// A file descriptor closed when it goes.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// Starts `xdg-user-dir PICTURES` in a process group of its own, its output into `output`, its
// errors to /dev/null and SIGPIPE at its default (so that it ends when nobody reads it any
// more); its pid, or -1.
pid_t startXdgUserDir(int output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    std::string program = "xdg-user-dir";
    std::string argument = "PICTURES";
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t child = -1;
    const int started =
        ::posix_spawnp(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? child : -1;
}

}  // namespace

std::filesystem::path choosePicturesFolder(const std::optional<std::string>& xdgUserDirOutput,
                                           const std::filesystem::path& home) {
    const std::filesystem::path fallback = home / "Pictures";
    if (!xdgUserDirOutput) {
        return fallback;
    }
    const std::string& output = *xdgUserDirOutput;
    const std::filesystem::path printed(output.substr(0, output.find('\n')));
    if (printed.empty() || !printed.is_absolute() ||
        printed.lexically_normal() / "" == home.lexically_normal() / "") {
        return fallback;
    }
    return printed;
}

PicturesFolderLookup::PicturesFolderLookup(std::filesystem::path home) : home_(std::move(home)) {
    std::array<int, 2> cancel{-1, -1};
    if (::pipe2(cancel.data(), O_CLOEXEC) != 0) {
        finish(std::nullopt);
        return;
    }
    cancelRead_ = cancel[0];
    cancelWrite_ = cancel[1];
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        finish(std::nullopt);
    }
}

PicturesFolderLookup::~PicturesFolderLookup() {
    if (thread_.joinable()) {
        const char stop = 1;
        while (::write(cancelWrite_, &stop, 1) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    for (const int fd : {cancelRead_, cancelWrite_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

std::filesystem::path PicturesFolderLookup::folder() const {
    return done() ? folder_ : std::filesystem::path();
}

void PicturesFolderLookup::finish(const std::optional<std::string>& output) {
    folder_ = choosePicturesFolder(output, home_);
    done_.store(true, std::memory_order_release);
}

void PicturesFolderLookup::run() {
    std::array<int, 2> pipe{-1, -1};
    if (::pipe2(pipe.data(), O_CLOEXEC) != 0) {
        finish(std::nullopt);
        return;
    }
    Descriptor reading{pipe[0]};
    Descriptor writing{pipe[1]};
    const pid_t child = startXdgUserDir(writing.fd);
    ::close(std::exchange(writing.fd, -1));
    if (child < 0) {
        finish(std::nullopt);
        return;
    }

    // Reads until the child's output ends, then waits for the child to end, both within the
    // limit; a word on the cancel pipe, the limit or too much output stops it.
    const Clock::time_point deadline = Clock::now() + kLimit;
    std::string output;
    bool outputEnded = false;
    bool stopped = false;
    bool reaped = false;
    int status = 0;
    for (;;) {
        if (outputEnded) {
            const pid_t ended = ::waitpid(child, &status, WNOHANG);
            reaped = ended == child;
            if (reaped || (ended < 0 && errno != EINTR)) {
                break;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            stopped = true;
            break;
        }
        std::array<pollfd, 2> ready{{{cancelRead_, POLLIN, 0}, {reading.fd, POLLIN, 0}}};
        const int wait = outputEnded
                             ? static_cast<int>(std::min<long long>(left, kExitCheckMilliseconds))
                             : static_cast<int>(left);
        const int polled = ::poll(ready.data(), outputEnded ? 1 : 2, wait);
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled < 0 || ready[0].revents != 0) {
            stopped = true;
            break;
        }
        if (outputEnded || ready[1].revents == 0) {
            continue;
        }
        std::array<char, 512> chunk{};
        const ssize_t got = ::read(reading.fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            outputEnded = true;
            continue;
        }
        output.append(chunk.data(), static_cast<std::size_t>(got));
        if (output.size() > kMaxOutput) {
            stopped = true;
            break;
        }
    }
    if (stopped) {
        // The child leads its group, so the group's id stays taken until the child is reaped.
        ::kill(-child, SIGKILL);
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    const bool answered = reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    finish(answered ? std::optional<std::string>(std::move(output)) : std::nullopt);
}

}  // namespace engine
