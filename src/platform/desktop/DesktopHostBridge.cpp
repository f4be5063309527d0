/*
 * Shares a picture by saving a copy in the player's pictures folder, while the text goes to the
 * clipboard function. Where that folder is takes a lookup, so share() only queues the picture, and
 * update() has to be called again and again until the lookup is done and the queue can be saved.
 * Details of a failure go to the log; the player sees a short toast.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <engine/core/Log.hpp>
#include <engine/platform/ReadFile.hpp>
#include <engine/store/AtomicFile.hpp>
#include <platform/desktop/DesktopHostBridge.hpp>
#include <platform/desktop/XdgOpen.hpp>

namespace engine {

namespace {

// Shares saved into one folder before the names run out.
constexpr int kMaxSharedPictures = 100000;
// Far above a PNG of the largest window; a larger file is not a picture the game made.
constexpr std::size_t kMaxSharedPictureBytes = 256u * 1024u * 1024u;

// A file descriptor closed when it goes.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// Where a saved picture's folder is, as a toast says it: under the home folder without it.
std::string shownFolder(const std::filesystem::path& folder) {
    const char* home = std::getenv("HOME");
    if (home && *home) {
        // Compares the paths as text, without the disk. With HOME as /home/player,
        // /home/player/Pictures/Quonterra is shown as Pictures/Quonterra; /mnt/Quonterra would
        // start with "..", so it is shown in full.
        const std::filesystem::path relative =
            folder.lexically_relative(std::filesystem::path(home));
        if (!relative.empty() && *relative.begin() != "..") {
            return relative.string();
        }
    }
    return folder.string();
}

}  // namespace

// Returns the path of the new copy, or nothing with the reason in `error`.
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
    // The bytes are staged once and only the name is tried again. Counting starts at 1 on each
    // call, so with Quonterra-1.png and Quonterra-2.png present the copy becomes Quonterra-3.png.
    // A failure other than a taken name ends the search.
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

// Pictures still queued are given up, not saved late; the log says how many.
DesktopHostBridge::~DesktopHostBridge() {
    if (!waitingPictures_.empty()) {
        log::warning("the game closed before the pictures folder was known: " +
                     std::to_string(waitingPictures_.size()) + " shared picture(s) not saved");
    }
}

void DesktopHostBridge::share(const ShareRequest& request) {
    if (clipboard_ && !request.text.empty()) {
        clipboard_(request.text);
    }
    if (request.image.empty()) {
        toast(text("share_text_copied", "Text copied to the clipboard"));
        return;
    }
    const char* home = std::getenv("HOME");
    // A relative HOME is refused too, since it would lead to a place that depends on the working
    // directory.
    if (!home || !std::filesystem::path(home).is_absolute()) {
        log::error("cannot share the picture: HOME is not set to a folder");
        toast(text("share_not_saved", "Could not save the picture"));
        return;
    }
    // Shares made while a lookup runs wait for that same one; update() drops it when done, so a
    // later share asks afresh.
    if (!lookup_) {
        lookup_ = std::make_unique<PicturesFolderLookup>(home);
    }
    // Only the path is queued, so the file must still be there when update() saves it. The player
    // gets no toast before then.
    waitingPictures_.push_back(request.image);
}

void DesktopHostBridge::update() {
    // Returns at once while there is nothing to do, so the caller is not held up by the lookup.
    if (!lookup_ || !lookup_->done()) {
        return;
    }
    const std::filesystem::path pictures = lookup_->folder();
    // `pictures` is a copy, so it outlives the lookup dropped here.
    lookup_.reset();
    // The queue is emptied before the saving starts, so each picture is tried once and a failed
    // one is not tried again.
    for (const std::filesystem::path& picture : std::exchange(waitingPictures_, {})) {
        savePicture(picture, pictures);
    }
}

void DesktopHostBridge::savePicture(const std::filesystem::path& picture,
                                    const std::filesystem::path& pictures) {
    const std::filesystem::path folder = pictures / "Quonterra";
    std::string error;
    if (!copyIntoFolder(picture, folder, error)) {
        log::error("cannot share the picture: " + error);
        toast(text("share_not_saved", "Could not save the picture"));
        return;
    }
    std::string saved = text("share_saved", "Picture saved in {0}");
    if (const std::size_t at = saved.find("{0}"); at != std::string::npos) {
        saved.replace(at, 3, shownFolder(folder));
    }
    toast(saved);
}

void DesktopHostBridge::toast(std::string_view text) {
    showInGame(text);
}

bool DesktopHostBridge::openUrl(std::string_view url) {
    // The engine:: is needed: a plain openUrl would name this method and call itself without end.
    return engine::openUrl(url);
}

void DesktopHostBridge::captureScreen(std::string_view fileName) {
    captureInEngine(fileName);
}

}  // namespace engine
