// The pause window: slides in over the board and pauses the game, offering to resume, to restart
// or to switch the sound effects. The game stays paused until the window has slid out again.
#pragma once

#include <engine/core/Instance.hpp>
#include <engine/render/Sprite.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/UIImage.hpp>
#include <game/shared/Popup.hpp>

namespace game {

class PauseWindow : public engine::ComponentOf<PauseWindow, Popup> {
  public:
    static inline engine::Instance<PauseWindow> instance;

    engine::Ref<engine::UIImage> soundImg;  // shows whether the sound effects are on
    engine::SpriteRef soundOn;
    engine::SpriteRef soundOff;
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> soundButton;

    void awake() override;

    // Also stores the best score when the running game has beaten the one stored, so that it is
    // kept should the player leave the game from here. Ignored while the window is up (sliding
    // in, shown or sliding out): a second slide-in would take the raised position for the one
    // to slide back to.
    void show() override;
    // Slides out, then restarts the game when asked and resumes its pause. Each call starts its own
    // fade, slide and completion, so a restart pressed while the window slides out still restarts;
    // the window stays up, and the game paused, until the last of those slides has ended.
    void hide(bool restart);
    // Switches the sound effects and stores the switch.
    void onSoundButtonClick();
    bool shown() const;
    // Whether it is sliding out: still shown, but already on its way out.
    bool closing() const { return slidesOut_ > 0; }

  private:
    void refreshSoundImage();

    int slidesOut_ = 0;  // slide-outs under way
};

}  // namespace game
