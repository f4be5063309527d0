// The loading overlay of the game scene: a progress bar fills behind a full-screen cover, then
// the in-game display is shown and the first game starts behind the closing cover.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <engine/ui/UIImage.hpp>

namespace game {

class LoadingManager : public engine::ComponentOf<LoadingManager> {
  public:
    static inline engine::Instance<LoadingManager> Instance;

    engine::Ref<engine::CanvasGroup> Obj;  // the overlay: background and progress bar
    engine::Ref<engine::UIImage> Fade;     // the full-screen cover
    engine::Ref<engine::UIImage> Fill;     // the progress bar

    void awake() override { Instance.claim(this); }

    // Runs the overlay's timeline; the screen manager calls it when it starts.
    void show();
};

}  // namespace game
