/*
 * Checks once per frame whether focus loss or Escape should open the pause window, or Escape close
 * it. boardInPlay() guards only the opening, as an open window has already paused the game.
 */
#include <vector>

#include <engine/app/Engine.hpp>
#include <engine/input/Input.hpp>
#include <engine/ui/Button.hpp>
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
    // This branch returns even when the resume button cannot be clicked, so one key press never
    // both closes and reopens the window.
    if (input.keyDown(engine::Key::Escape) && pauseWindow->shown()) {
        // Closing is the resume button's click, allowed when a click on it would be.
        const engine::Button* resume = pauseWindow->resumeButton.get();
        if (resume && resume->clickable()) {
            // The loop runs over a copy, so an action that changes onClick cannot invalidate it.
            for (const auto& action : std::vector(resume->onClick)) {
                action();
            }
        }
        return;
    }
    if ((input.focusLost() || input.keyDown(engine::Key::Escape)) && boardInPlay()) {
        pauseWindow->show();
    }
}

}  // namespace game
