// The base of the sliding popups (the game-over popup, the pause window), through which the game
// controller shows the game-over popup: the animated group is faded and moved vertically, and the
// popup remembers where that group stood when it was shown so that it slides back there.
#pragma once

#include <functional>

#include <engine/core/Component.hpp>
#include <engine/tween/Tween.hpp>
#include <engine/ui/CanvasGroup.hpp>

namespace game {

class Popup : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> PopupObj;
    float startedPos = 0.0f;

    // Slides the popup in over the board.
    virtual void show() = 0;
    // Whether a slide is under way.
    bool animating() const { return slide_.running(); }

  protected:
    static constexpr double kSlideSeconds = 0.5;

    // Fades the group to alpha 1 and slides it to local y 0, remembering where it stood.
    void slideIn();
    // Fades the group to alpha 0 and slides it back; `done` runs when the slide completes.
    void slideOut(std::function<void()> done);

  private:
    void fadeTo(float alpha);
    engine::Tween slide_;
};

}  // namespace game
