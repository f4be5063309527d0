/*
 * Passes menu clicks on to the screen or service concerned, and does nothing for one that has no
 * instance.
 */
#include <game/screens/GUIManager.hpp>
#include <game/screens/SettingsGUI.hpp>
#include <game/screens/Store.hpp>
#include <game/screens/UIEvent.hpp>
#include <game/services/RankManager.hpp>

namespace game {

void UIEvent::OpenStore() {
    if (Store::instance) {
        Store::instance->OpenStore();
    }
}

void UIEvent::OpenSetting() {
    // The screen is shown before its opening clip is started.
    if (GUIManager::instance) {
        GUIManager::instance->ShowSettingGUI();
    }
    if (SettingsGUI::instance) {
        SettingsGUI::instance->OpenSetting();
    }
}

void UIEvent::CloseSetting() {
    // Closing runs in the reverse order: the settings screen finishes its own steps before the
    // screen manager hides it.
    if (SettingsGUI::instance) {
        SettingsGUI::instance->CloseSettingGUI();
    }
    if (GUIManager::instance) {
        GUIManager::instance->CloseSettingGUI();
    }
}

void UIEvent::OpenLeaderboard() {
    if (RankManager::instance) {
        RankManager::instance->showLeaderboard();
    }
}

void UIEvent::TestButton() {
    if (RankManager::instance) {
        RankManager::instance->reportScore(100);
    }
}

}  // namespace game
