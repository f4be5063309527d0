// The loading overlay of the game scene: a progress bar fills behind a full-screen cover, then
// the in-game display is shown and the first game starts behind the closing cover.
//
// Timeline from show(): the cover clears during 0 to 0.5 s, the bar fills during 0 to 3 s, the
// cover closes during 3 to 3.5 s, the game starts and the overlay goes at 3.5 s, and the cover
// clears again during 4.5 to 5 s. Until the game starts the board ignores the pointer (the game
// controller's pause flag), so that a drag behind the overlay plays nothing that the start of the
// game would throw away. The overlay's object survives scene changes.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <engine/ui/UIImage.hpp>

namespace game {

class LoadingManager : public engine::ComponentOf<LoadingManager> {
  public:
    static inline engine::Instance<LoadingManager> Instance;

    // Seconds of each step of the timeline.
    static constexpr double kFadeSeconds = 0.5;
    static constexpr double kFillSeconds = 3.0;
    static constexpr double kStartDelaySeconds = 0.5;
    static constexpr double kRevealDelaySeconds = 1.0;

    engine::Ref<engine::CanvasGroup> Obj;  // the overlay: background and progress bar
    engine::Ref<engine::UIImage> Fade;     // the full-screen cover
    engine::Ref<engine::UIImage> Fill;     // the progress bar

    // Claims the instance and keeps the overlay's object across scene loads.
    void awake() override;

    // Runs the overlay's timeline; the screen manager calls it when it starts.
    void show();

  private:
    void onFilled();
    void hideOverlay();
    engine::Routine StartGameRoutine();
};

}  // namespace game
