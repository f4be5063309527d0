/*
 * Polls the input once a frame and opens the pause window on a focus loss or Escape, provided the
 * board is in play. Without a pause window it does nothing, not even closing popups.
 */
#include <engine/app/Engine.hpp>
#include <engine/input/Input.hpp>
#include <game/board/GameManager.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/PauseTriggers.hpp>

namespace game {

bool boardInPlay() {
    const GUIManager* screens = GUIManager::instance.get();
    if (!GameManager::instance || GameManager::instance->gamePaused || !screens) {
        return false;
    }
    const bool started = screens->inGameGUI && screens->inGameGUI->gameObject().activeInHierarchy();
    const bool covered = (screens->maskGUI && screens->maskGUI->shown()) ||
                         (screens->gameOver && screens->gameOver->shown());
    return started && !covered;
}

void PauseTriggers::update() {
    if (!pauseWindow) {
        return;
    }
    const engine::Input& input = engine::Engine::current().input();
    const bool escape = input.keyDown(engine::Key::Escape);
    // Returning here keeps one key press from both closing a popup and opening the pause window.
    if (escape && popups && popups->closeTopmost()) {
        return;
    }
    if ((input.focusLost() || escape) && boardInPlay()) {
        pauseWindow->show();
    }
}

}  // namespace game
