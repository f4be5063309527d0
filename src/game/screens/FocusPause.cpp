/*
 * Checks the input for lost focus on each update and shows the pause window if a game is on view
 * and not paused.
 */
#include <engine/app/Engine.hpp>
#include <engine/input/Input.hpp>
#include <game/board/GameManager.hpp>
#include <game/screens/FocusPause.hpp>
#include <game/screens/GUIManager.hpp>

namespace game {

namespace {

// Whether a game is under way on an uncovered board.
bool boardInPlay() {
    const GUIManager* screens = GUIManager::instance.get();
    if (!GameManager::instance || GameManager::instance->gamePaused || !screens) {
        return false;
    }
    const bool started = screens->inGameGUI && screens->inGameGUI->gameObject().activeInHierarchy();
    // A screen whose reference is not set counts as not covering the board, while a missing
    // GUIManager or GameManager means that no game is in play.
    const bool covered = (screens->maskGUI && screens->maskGUI->shown()) ||
                         (screens->gameOver && screens->gameOver->shown());
    return started && !covered;
}

}  // namespace

void FocusPause::update() {
    if (engine::Engine::current().input().focusLost() && pauseWindow && boardInPlay()) {
        pauseWindow->show();
    }
}

}  // namespace game
