/*
 * Passes each request on to the screen concerned. The references may be unset, and a step whose
 * screen is unset is skipped.
 */
#include <engine/core/GameObject.hpp>
#include <game/board/GameManager.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/LoadingManager.hpp>

namespace game {

void GUIManager::start() {
    if (LoadingManager::Instance) {
        LoadingManager::Instance->show();
        // The overlay shows the display and starts the first game when it closes; going on here
        // would do both too early.
        return;
    }
    ShowInGameGUI();
    if (GameManager::instance) {
        GameManager::instance->StartGame();
    }
}

void GUIManager::ShowInGameGUI() {
    if (inGameGUI) {
        inGameGUI->gameObject().setActive(true);
    }
}

void GUIManager::CloseInGameGUI() {
    if (inGameGUI) {
        inGameGUI->gameObject().setActive(false);
    }
}

void GUIManager::OpenMask() {
    if (maskGUI) {
        maskGUI->Activite();
    }
}

void GUIManager::CloseMask() {
    if (maskGUI) {
        maskGUI->DeadActivite();
    }
}

void GUIManager::ShowTutorialGUI() {
    if (tutorialGUI) {
        tutorialGUI->Activate();
    }
}

void GUIManager::ShowExplodeSkill() {
    if (tutorialGUI) {
        tutorialGUI->ShowPager3();
    }
    // Recorded even when no tutorial is set, so the first use counts either way.
    if (ScoreHandler::instance) {
        ScoreHandler::instance->SaveFristExplodeSkillState();
    }
}

void GUIManager::ShowSettingGUI() {
    if (settingGUI) {
        // The object is made active before OpenSetting() runs on it, so the opening starts on a
        // visible screen.
        settingGUI->gameObject().setActive(true);
        settingGUI->OpenSetting();
    }
}

void GUIManager::CloseSettingGUI() {
    if (settingGUI) {
        settingGUI->gameObject().setActive(false);
    }
}

}  // namespace game
