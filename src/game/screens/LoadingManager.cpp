#include <game/board/GameManager.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/LoadingManager.hpp>

namespace game {

void LoadingManager::show() {
    if (GUIManager::instance) {
        GUIManager::instance->ShowInGameGUI();
    }
    if (GameManager::instance) {
        GameManager::instance->StartGame();
    }
}

}  // namespace game
