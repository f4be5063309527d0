// Opens and closes the game's screens: the in-game display over the board and the dimming layer
// laid under a popup.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>
#include <game/progress/InGameGUI.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/MaskLayerController.hpp>

namespace game {

class GUIManager : public engine::ComponentOf<GUIManager> {
  public:
    static inline engine::Instance<GUIManager> instance;

    engine::Ref<InGameGUI> inGameGUI;
    engine::Ref<GameOver> gameOver;
    engine::Ref<MaskLayerController> maskGUI;

    void awake() override { instance.claim(this); }

    // Showing a hidden display refreshes every number on it (the display does so when enabled).
    void ShowInGameGUI();
    void CloseInGameGUI();
    void OpenMask();
    void CloseMask();
    // The bomb's first use ever: records it, so that later drags move the bomb.
    void ShowExplodeSkill();
};

}  // namespace game
