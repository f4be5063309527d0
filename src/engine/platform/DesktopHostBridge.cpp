/*
 * Shares a picture by copying it into the user's pictures folder under a fresh name, and hands
 * links, toasts and captures on to other engine code. share() fills the clipboard first, then asks
 * picturesFolder(), which runs xdg-user-dir as a child process and lets choosePicturesFolder()
 * judge its output. copyIntoFolder() then stages the bytes and places them. A failure in either of
 * these ends the share with a log line and a toast, while text already on the clipboard stays
 * there. The only state this class adds is the clipboard function.
 */
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <engine/core/Log.hpp>
#include <engine/platform/DesktopHostBridge.hpp>
#include <engine/platform/OpenUrl.hpp>
#include <engine/platform/ReadFile.hpp>
#include <engine/store/AtomicFile.hpp>

namespace engine {

namespace {

// How long xdg-user-dir may take, and how much of what it prints is read.
constexpr int kXdgUserDirMilliseconds = 2000;
constexpr std::size_t kMaxXdgUserDirOutput = 4096;
// Shares saved into one folder before the names run out.
constexpr int kMaxSharedPictures = 100000;
// Far above a PNG of the largest window; a larger file is not a picture the game made.
constexpr std::size_t kMaxSharedPictureBytes = 256u * 1024u * 1024u;

// A file descriptor closed when it goes.
struct Descriptor {
    // Below zero means nothing to close. Code that closes early must put -1 here, or the
    // destructor would close a number that may by then belong to another file.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// What `xdg-user-dir PICTURES` printed; nothing when it could not be started, failed or took
// too long (it is then stopped).
std::optional<std::string> runXdgUserDir() {
    std::array<int, 2> pipe{-1, -1};
    // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 makes as its
    // standard output does not inherit the flag and stays open.
    if (::pipe2(pipe.data(), O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    Descriptor reading{pipe[0]};
    // The parent gives this end up as soon as the child runs. While it held one, read() would
    // never report the end of the output.
    Descriptor writing{pipe[1]};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writing.fd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // posix_spawnp takes its arguments as non-const char pointers, hence named strings rather than
    // literals.
    std::string program = "xdg-user-dir";
    std::string argument = "PICTURES";
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int started =
        ::posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return std::nullopt;
    }
    ::close(std::exchange(writing.fd, -1));

    std::string output;
    bool timedOut = false;
    for (;;) {
        pollfd ready{reading.fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, kXdgUserDirMilliseconds);
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        // Zero is the timeout; a poll error other than an interruption is treated the same way, so
        // the child is stopped.
        if (polled <= 0) {
            timedOut = true;
            break;
        }
        std::array<char, 512> chunk{};
        const ssize_t got = ::read(reading.fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero is the end of the output. A read error also stops here, and the exit status below
        // then decides.
        if (got <= 0) {
            break;
        }
        output.append(chunk.data(), static_cast<std::size_t>(got));
        // Tested after appending, so the string can reach 4096 + 512 = 4608 bytes at most. Output
        // this long is dropped whole like a timeout, not cut short.
        if (output.size() > kMaxXdgUserDirOutput) {
            timedOut = true;
            break;
        }
    }
    if (timedOut) {
        ::kill(child, SIGKILL);
    }
    // The child is waited for after a kill as well, since an unreaped child would remain as a
    // zombie. An interrupted wait is repeated.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

// Where a saved picture's folder is, as a toast says it: under the home folder without it.
std::string shownFolder(const std::filesystem::path& folder) {
    // With HOME at /home/ann, /home/ann/Pictures/Quonterra is shown as Pictures/Quonterra. A
    // folder outside comes out relative with a leading "..", and is then shown in full.
    const char* home = std::getenv("HOME");
    if (home && *home) {
        const std::filesystem::path relative =
            folder.lexically_relative(std::filesystem::path(home));
        if (!relative.empty() && *relative.begin() != "..") {
            return relative.string();
        }
    }
    return folder.string();
}

}  // namespace

std::filesystem::path choosePicturesFolder(const std::optional<std::string>& xdgUserDirOutput,
                                           const std::filesystem::path& home) {
    const std::filesystem::path fallback = home / "Pictures";
    if (!xdgUserDirOutput) {
        return fallback;
    }
    const std::string& output = *xdgUserDirOutput;
    // Without a line break find() gives npos and the whole output is taken.
    const std::filesystem::path printed(output.substr(0, output.find('\n')));
    // xdg-user-dir prints the home folder when no pictures folder is configured, so that answer
    // counts as none. Appending "" gives both sides a trailing slash, which makes /home/ann and
    // /home/ann/ compare equal.
    if (printed.empty() || !printed.is_absolute() ||
        printed.lexically_normal() / "" == home.lexically_normal() / "") {
        return fallback;
    }
    return printed;
}

std::optional<std::filesystem::path> picturesFolder() {
    const char* home = std::getenv("HOME");
    // Checked before xdg-user-dir is run, so no process starts without a usable home. An empty
    // HOME fails here too, as an empty path is not absolute.
    if (!home || !std::filesystem::path(home).is_absolute()) {
        return std::nullopt;
    }
    return choosePicturesFolder(runXdgUserDir(), home);
}

std::optional<std::filesystem::path> copyIntoFolder(const std::filesystem::path& picture,
                                                    const std::filesystem::path& folder,
                                                    std::string& error) {
    const ReadFileResult read = readRegularFile(picture, kMaxSharedPictureBytes);
    if (!read.ok()) {
        error = "cannot read " + read.error;
        return std::nullopt;
    }
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        error = "cannot make " + folder.string() + ": " + made.message();
        return std::nullopt;
    }
    // The copy appears whole under its name or not at all, and never in place of another file.
    StagedFile copy(folder / "Quonterra.png", read.bytes, Durability::Durable, 0644);
    if (!copy.ok()) {
        error = "cannot write into " + folder.string() + ": " + copy.error();
        return std::nullopt;
    }
    // The bytes are staged once and only the placing is retried. With Quonterra-1.png and
    // Quonterra-3.png present, the first try reports NameTaken and the second places
    // Quonterra-2.png. Asking placeNew() instead of testing for the file first leaves no gap in
    // which another program could take the name.
    for (int n = 1; n <= kMaxSharedPictures; ++n) {
        const std::filesystem::path target = folder / ("Quonterra-" + std::to_string(n) + ".png");
        switch (copy.placeNew(target)) {
            case StagedFile::Placing::Placed:
                return target;
            case StagedFile::Placing::NameTaken:
                continue;
            case StagedFile::Placing::Failed:
                error = "cannot write " + target.string() + ": " + copy.error();
                return std::nullopt;
        }
    }
    error = "no free file name left in " + folder.string();
    return std::nullopt;
}

DesktopHostBridge::DesktopHostBridge(Clipboard clipboard) : clipboard_(std::move(clipboard)) {}

void DesktopHostBridge::share(const ShareRequest& request) {
    // Calling an empty std::function throws, hence the first test. An empty text leaves the
    // clipboard's present content alone.
    if (clipboard_ && !request.text.empty()) {
        clipboard_(request.text);
    }
    if (request.image.empty()) {
        toast(text("share_text_copied", "Text copied to the clipboard"));
        return;
    }
    const std::optional<std::filesystem::path> pictures = picturesFolder();
    if (!pictures) {
        log::error("cannot share the picture: HOME is not set to a folder");
        toast(text("share_not_saved", "Could not save the picture"));
        return;
    }
    const std::filesystem::path folder = *pictures / "Quonterra";
    std::string error;
    if (!copyIntoFolder(request.image, folder, error)) {
        log::error("cannot share the picture: " + error);
        toast(text("share_not_saved", "Could not save the picture"));
        return;
    }
    std::string saved = text("share_saved", "Picture saved in {0}");
    // A translated text may lack {0}; it is then shown as it stands, without the folder.
    if (const std::size_t at = saved.find("{0}"); at != std::string::npos) {
        saved.replace(at, 3, shownFolder(folder));
    }
    toast(saved);
}

void DesktopHostBridge::toast(std::string_view text) {
    showInGame(text);
}

bool DesktopHostBridge::openUrl(std::string_view url) {
    // The qualified name matters: a plain openUrl would find this member and call itself without
    // end.
    return engine::openUrl(url);
}

void DesktopHostBridge::captureScreen(std::string_view fileName) {
    captureInEngine(fileName);
}

}  // namespace engine
