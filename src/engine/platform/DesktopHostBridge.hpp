// The desktop's form of the host bridge: shares go into the user's pictures folder with the text
// on the clipboard, links to the desktop's opener.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <engine/platform/HostBridge.hpp>

namespace engine {

// The desktop's bridge. A share copies the picture into the pictures folder under "Quonterra"
// (made when missing) under a name no earlier share took, puts the text on the clipboard and
// toasts where the picture went; any failure is a toast and one log line. Links go to the
// desktop's opener.
class DesktopHostBridge final : public HostBridge {
  public:
    using Clipboard = std::function<void(std::string_view text)>;

    // `clipboard` is how the window host puts text on the clipboard; none: texts are dropped.
    explicit DesktopHostBridge(Clipboard clipboard = {});

    void share(const ShareRequest& request) override;
    void toast(std::string_view text) override;
    bool openUrl(std::string_view url) override;
    void captureScreen(std::string_view fileName) override;

  private:
    Clipboard clipboard_;
};

// The user's pictures folder from what `xdg-user-dir PICTURES` printed (nothing when it could
// not run) and the home folder: its first line when that is an absolute folder other than the
// home folder itself, else home/Pictures.
std::filesystem::path choosePicturesFolder(const std::optional<std::string>& xdgUserDirOutput,
                                           const std::filesystem::path& home);

// The pictures folder of this user: xdg-user-dir run as a program (no shell), with HOME as the
// home folder; nothing when HOME is not set or not absolute.
std::optional<std::filesystem::path> picturesFolder();

// Copies `picture` into `folder` (made with its parents when missing) as "Quonterra-N.png" with
// the first N from 1 that no file has, never overwriting one; the new file's path, or nothing
// and `error` set.
std::optional<std::filesystem::path> copyIntoFolder(const std::filesystem::path& picture,
                                                    const std::filesystem::path& folder,
                                                    std::string& error);

}  // namespace engine
