// The entry points that menu buttons are bound to. A few forward to the store, the settings
// screen and the leaderboard; the rest are hooks that do nothing, kept so that buttons can be
// bound to them. CloseStore is one of those: the store's own CloseStore closes it.
#pragma once

#include <string_view>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>

namespace game {

class UIEvent : public engine::ComponentOf<UIEvent> {
  public:
    static inline engine::Instance<UIEvent> instance;

    void start() override { instance.claim(this); }

    void OpenStore();
    // Shows the settings screen once, its opening clip started from the beginning.
    void OpenSetting();
    // The settings screen's close (effect 0, dimming layer hidden), then the screen hidden at once.
    void CloseSetting();
    void OpenLeaderboard();
    void TestButton();

    void OnClickPlayGame() {}
    void CloseStore() {}
    void LinkWeb(std::string_view) {}
    void LoginFacebook() {}
    void PlayAds() {}
    void OnPause() {}
    void InPause() {}
    void OpenAccountUI() {}
    void CloseAccountUI() {}
};

}  // namespace game
