// The store: a panel that moves into view over the board with its default clip and out again
// with the clip "O2"; while it is open the game is paused and the dimming layer lies under it.
// The panel stays active throughout. It holds the rewarded offer and the paged view of the tools.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Instance.hpp>
#include <engine/render/ClipAnimation.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Button.hpp>

namespace game {

class Store : public engine::ComponentOf<Store> {
  public:
    static inline engine::Instance<Store> instance;

    engine::Ref<engine::TextRenderer> storeText;  // the title

    // Layout: the panel's clips, the buttons, and what is shown only while the store is open.
    engine::Ref<engine::ClipAnimation> animation;  // default clip opens, "O2" closes
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> rewardButton;
    // Takes every press while the store is open, so none reaches the board, the display or a
    // popup under it; hidden while it is closed.
    engine::Ref<engine::GameObject> blocker;

    void awake() override;
    void start() override;

    void OpenStore();
    void CloseStore();
    // From OpenStore to CloseStore (its blocker is up), whatever its clips show.
    bool isOpen() const { return blocker && blocker->activeSelf(); }
    // The rewarded offer (GameManager.OnclickReward): with no advertisement ready, nothing
    // happens.
    void OnRewardButtonClick();
};

}  // namespace game
