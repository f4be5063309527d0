// The desktop's form of the host bridge: shares go into the user's pictures folder with the text
// on the clipboard, links to the desktop's opener.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/platform/HostBridge.hpp>
#include <platform/desktop/PicturesFolder.hpp>

namespace engine {

// The desktop's bridge. A share puts the text on the clipboard at once; its picture waits for
// the pictures folder (looked up off the main thread, see PicturesFolderLookup), then goes into
// it under "Quonterra" (made when missing) under a name no earlier share took, and a toast says
// where it went; any failure is a toast and one log line. Links go to the desktop's opener.
class DesktopHostBridge final : public HostBridge {
  public:
    using Clipboard = std::function<void(std::string_view text)>;

    // `clipboard` is how the window host puts text on the clipboard; none: texts are dropped.
    explicit DesktopHostBridge(Clipboard clipboard = {});
    // A lookup still under way is ended (its child killed); the pictures waiting for it are not
    // saved, with a log line.
    ~DesktopHostBridge() override;

    void share(const ShareRequest& request) override;
    void toast(std::string_view text) override;
    bool openUrl(std::string_view url) override;
    void captureScreen(std::string_view fileName) override;
    // Saves the waiting pictures once the pictures folder is known.
    void update() override;

    // True while a share's picture waits for the pictures folder.
    bool sharePending() const { return !waitingPictures_.empty(); }

  private:
    void savePicture(const std::filesystem::path& picture, const std::filesystem::path& pictures);

    Clipboard clipboard_;
    std::unique_ptr<PicturesFolderLookup> lookup_;  // one for every share that waits on it
    std::vector<std::filesystem::path> waitingPictures_;
};

// Copies `picture` into `folder` (made with its parents when missing) as "Quonterra-N.png" with
// the first N from 1 that no file has, never overwriting one; the new file's path, or nothing
// and `error` set.
std::optional<std::filesystem::path> copyIntoFolder(const std::filesystem::path& picture,
                                                    const std::filesystem::path& folder,
                                                    std::string& error);

}  // namespace engine
