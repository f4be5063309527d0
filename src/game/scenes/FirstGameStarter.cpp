/*
 * Passes the scene's start on to StartGame, or does nothing without a GameManager.
 */
#include <game/board/GameManager.hpp>
#include <game/progress/InGameGUI.hpp>
#include <game/scenes/FirstGameStarter.hpp>

namespace game {

void FirstGameStarter::start() {
    if (GameManager::instance) {
        GameManager::instance->StartGame();
    }
}

}  // namespace game
