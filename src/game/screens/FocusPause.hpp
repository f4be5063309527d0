// Opens the pause window when the program loses the player's attention (a hidden browser tab, a
// window switched away from), so that a game never runs on unseen. It does nothing while the game
// is already paused (the pause window, an advertisement), while another screen is up over the
// board (settings, store, game over) or before the first game has started; the window then stays
// up until the player resumes.
#pragma once

#include <engine/core/Component.hpp>
#include <game/screens/PauseWindow.hpp>

namespace game {

class FocusPause : public engine::ComponentOf<FocusPause> {
  public:
    engine::Ref<PauseWindow> pauseWindow;

    void update() override;
};

}  // namespace game
