// The bridge to the services a phone offers the game (the share sheet, toasts, opening links,
// capturing the screen, vibrating), behind one small interface so that game code never knows
// which host it runs on. Toasts reach the engine's toast service (the game draws them) and
// captures its screen capture service on every host.
//
// Forms: the recording one below (tests, sim, bot), which keeps every call; the desktop's and the
// browser's (DesktopHostBridge and BrowserHostBridge in src/platform/desktop/ and browser/).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a share sheet is handed.
struct ShareRequest {
    std::string text;
    std::filesystem::path image;  // a picture file the game saved; empty for none
    std::string url;
    std::string subject;
    std::string type = "image/png";
};

class HostBridge {
  public:
    virtual ~HostBridge() = default;

    virtual void share(const ShareRequest& request) = 0;
    // Shows a short message that disappears by itself.
    virtual void toast(std::string_view text) = 0;
    // Opens a web or mail link; false when the link was refused or could not be handed off.
    virtual bool openUrl(std::string_view url) = 0;
    // Saves the screen, once the current frame has been drawn, as the PNG `fileName` in the data
    // folder (see ScreenCapture).
    virtual void captureScreen(std::string_view fileName) = 0;
    // Runs the device's vibration motor for a moment. A host without one (the desktop) does
    // nothing, as does one that refuses (a browser before the player's first touch).
    virtual void vibrate(int /*milliseconds*/) {}
    // Called by the engine on the main thread once a frame, before the components' updates: a
    // form finishes there what it waited for off the main thread (the desktop's share, once the
    // pictures folder is known), so that no call above ever blocks a frame.
    virtual void update() {}
    // What a screen the game draws says in words, for a host whose screen readers cannot read
    // the picture (the browser's page, whose canvas is one image to them); empty when the
    // screen says nothing beyond the game's own description.
    virtual void describeScreen(std::string_view) {}
    // Whether the platform's back gesture belongs to the game now: true while a popup is up that
    // it closes (the game then takes it as Input::pushBack), false on the bare board, where the
    // platform keeps its own meaning (a page goes back, an app leaves). The game calls it when
    // that changes, and once more after each back request, changed or not: delivering the
    // request may have used up what a host kept for the gesture (a page's history entry).
    virtual void setBackCloses(bool) {}

    // The texts a host shows of its own (a desktop share's toasts) in the game's language, by
    // key: "share_saved" (its {0} the folder), "share_not_saved", "share_text_copied". A key not
    // set keeps the host's English text.
    void setText(std::string key, std::string text);

  protected:
    std::string text(std::string_view key, std::string_view english) const;
    // What every form does with a toast and a capture: the engine's toast service shows it (the
    // log, with no engine), its screen capture service saves it.
    static void showInGame(std::string_view text);
    static void captureInEngine(std::string_view fileName);

  private:
    std::map<std::string, std::string, std::less<>> texts_;
};

// Keeps one ordered list of every call with its arguments, and counts the vibrations. Toasts and
// captures still reach the engine's services; shares go nowhere; openUrl answers as the desktop
// would, opening nothing. What the back gesture closes is kept apart, as its last answer,
// outside the list.
class RecordingHostBridge final : public HostBridge {
  public:
    struct Call {
        enum class Kind { OpenUrl, Toast, Capture, Share };
        Kind kind = Kind::Toast;
        std::string text;    // the link, the toast's text or the capture's file name
        ShareRequest share;  // for Kind::Share
    };

    void share(const ShareRequest& request) override;
    void toast(std::string_view text) override;
    bool openUrl(std::string_view url) override;  // refused links are recorded too
    void captureScreen(std::string_view fileName) override;
    void vibrate(int milliseconds) override;
    void setBackCloses(bool closes) override { backCloses = closes; }

    // The call on one line: "open-url URL", "toast TEXT", "capture NAME" or
    // "share subject=S image=NAME text=TEXT" (NAME the picture's file name); line breaks in the
    // arguments become spaces.
    static std::string describe(const Call& call);

    std::vector<Call> calls;
    // How many vibrations of each length in milliseconds were asked for. Counted apart from
    // `calls`, which the scenario output lists, and never listed: every merge vibrates, which
    // would bury the calls worth reading and grow a long run's memory with its games.
    std::map<int, int> vibrations;
    bool backCloses = false;
};

}  // namespace engine
