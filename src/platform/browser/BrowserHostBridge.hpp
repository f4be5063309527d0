// The browser's form of the host bridge: shares go to the Web Share API with the picture where
// the browser offers it, else the picture is downloaded and the text put on the clipboard; links
// open in a new tab that cannot reach back into the game's page; vibrations go to the
// Vibration API where the browser offers it, and a screen's words to the page's text for screen
// readers. While the game has a popup that the back gesture closes, the page keeps a history
// entry of its own, so that the browser's Back comes to the game (quonterra_back) instead of
// leaving the page.
#pragma once

#include <string_view>

#include <engine/platform/HostBridge.hpp>

namespace engine {

class BrowserHostBridge final : public HostBridge {
  public:
    void share(const ShareRequest& request) override;
    void toast(std::string_view text) override;
    bool openUrl(std::string_view url) override;
    void captureScreen(std::string_view fileName) override;
    void describeScreen(std::string_view text) override;
    void vibrate(int milliseconds) override;
    void setBackCloses(bool closes) override;
};

}  // namespace engine
