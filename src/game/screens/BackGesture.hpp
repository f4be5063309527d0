// What the platform's back request (a phone's back gesture, the browser's Back) does in the game:
// it closes the popup on top exactly as that popup's own close button does (an advertisement
// card once its close works, the store, the settings screen, the pause window as its resume
// button), one popup a request. The game-over popup has no close and stays; on the bare board a
// request does nothing. The host is told whether the gesture is the game's (a popup it closes is
// up), so that on the bare board the platform keeps it: a page goes back, an app leaves. Escape
// closes the same popups first (PauseTriggers asks closeTopmost).
#pragma once

#include <engine/core/Component.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/screens/SettingsGUI.hpp>
#include <game/screens/Store.hpp>

namespace game {

class BackGesture : public engine::ComponentOf<BackGesture> {
  public:
    // The advertisement cards are found as HouseAdCards::instance: they live outside the scene.
    engine::Ref<PauseWindow> pauseWindow;
    engine::Ref<Store> store;
    engine::Ref<SettingsGUI> settings;

    void update() override;
    // Tells the host, once the frame's clicks have opened and closed what they do.
    void lateUpdate() override;
    // A scene that goes hands the gesture back to the platform.
    void onDisable() override;

    // Clicks the close button of the popup on top when a click on it works now. True when a
    // popup that back closes is up, closed or not (an advertisement card whose close is still
    // locked holds on to the gesture and ignores it).
    bool closeTopmost();

  private:
    // The close button of the popup on top, or null when none is up that back closes.
    const engine::Button* topmostClose() const;
    void tellHost(bool closes);

    bool told_ = false;    // what the host was last told
    bool retell_ = false;  // a back request came: tell the host again, changed or not
};

}  // namespace game
