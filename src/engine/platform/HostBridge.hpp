// The bridge to the services a phone offers the game (the share sheet, toasts, opening links),
// behind one small interface so that game code never knows which host it runs on. The desktop
// has no share sheet or toasts and logs them; tests use the recording bridge and read its calls.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HostBridge {
  public:
    virtual ~HostBridge() = default;

    // Offers a picture (a file the game saved) with a text and a title to the host's share sheet.
    virtual void share(const std::filesystem::path& picture, std::string_view text,
                       std::string_view title) = 0;
    // Shows a short message that disappears by itself.
    virtual void toast(std::string_view text) = 0;
    // Opens a web or mail link; false when the link was refused or could not be handed off.
    virtual bool openUrl(std::string_view url) = 0;
};

// Records every call and does nothing else. openUrl answers as the desktop would, without
// opening anything.
class RecordingHostBridge final : public HostBridge {
  public:
    struct Share {
        std::filesystem::path picture;
        std::string text;
        std::string title;
    };

    void share(const std::filesystem::path& picture, std::string_view text,
               std::string_view title) override;
    void toast(std::string_view text) override;
    bool openUrl(std::string_view url) override;

    std::vector<Share> shares;
    std::vector<std::string> toasts;
    std::vector<std::string> requestedUrls;  // refused links too
};

// The desktop's bridge: shares and toasts become log lines; links go to xdg-open.
class DesktopHostBridge final : public HostBridge {
  public:
    void share(const std::filesystem::path& picture, std::string_view text,
               std::string_view title) override;
    void toast(std::string_view text) override;
    bool openUrl(std::string_view url) override;
};

}  // namespace engine
