// Opens and closes the game's screens: the in-game display over the board, the tutorial, the
// settings screen and the dimming layer laid under a popup; when the scene starts, it starts the
// loading overlay.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/MaskLayerController.hpp>
#include <game/screens/SettingsGUI.hpp>
#include <game/screens/TutorialGUI.hpp>
#include <game/tools/InGameGUI.hpp>

namespace game {

class GUIManager : public engine::ComponentOf<GUIManager> {
  public:
    static inline engine::Instance<GUIManager> instance;

    engine::Ref<InGameGUI> inGameGUI;
    engine::Ref<TutorialGUI> tutorialGUI;
    engine::Ref<GameOver> gameOver;
    engine::Ref<MaskLayerController> maskGUI;
    engine::Ref<SettingsGUI> settingGUI;

    void awake() override { instance.claim(this); }
    // Starts the loading overlay, which shows the display and starts the first game when it
    // closes; without an overlay (a scene reached straight, not through the start-up screens)
    // both happen at once.
    void start() override;

    // Showing a hidden display refreshes every number on it (the display does so when enabled).
    void ShowInGameGUI();
    void CloseInGameGUI();
    void OpenMask();
    void CloseMask();
    void ShowTutorialGUI();
    // The bomb's first use ever: asks the tutorial for its bomb page and records the use, so
    // that later drags move the bomb.
    void ShowExplodeSkill();
    // Shows the settings screen's object, then opens it (dimming layer, opening clip).
    void ShowSettingGUI();
    // Hides the settings screen's object at once (its closing clip is cut short).
    void CloseSettingGUI();
};

}  // namespace game
