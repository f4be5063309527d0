// What opens the pause window besides its button: the program losing the player's attention (a
// hidden browser tab, a window switched away from or minimised), so that a game never runs on
// unseen, and the Escape key. Escape is the desktop's back first: with a popup up it closes that
// one as the back gesture does (the pause window as its resume button does), and opens nothing.
// Both do nothing while the game is already paused (an advertisement), while another screen is
// up over the board (settings, store, game over) or before the first game has started; after a
// focus loss the window stays up until the player resumes.
#pragma once

#include <engine/core/Component.hpp>
#include <game/screens/BackGesture.hpp>
#include <game/screens/PauseWindow.hpp>

namespace game {

// Whether a game is under way on an uncovered board that is not paused.
bool boardInPlay();

class PauseTriggers : public engine::ComponentOf<PauseTriggers> {
  public:
    engine::Ref<PauseWindow> pauseWindow;
    engine::Ref<BackGesture> popups;  // what Escape closes first

    void update() override;
};

}  // namespace game
