// The loading screen: loads the game scene in the background, with the switch to it held back,
// while a progress bar follows the load's progress and then fills; the switch is released only
// when the bar is exactly full. The bar never jumps: it moves by at most frame time x
// `ProgressBarSpeed` per frame.
#pragma once

#include <memory>
#include <string_view>

#include <engine/core/Component.hpp>
#include <engine/core/SceneManager.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <engine/ui/UIImage.hpp>

namespace game {

class LoadingSceneManager : public engine::ComponentOf<LoadingSceneManager> {
  public:
    // The scene the loading screen loads. A constant: the build's scene list names it.
    static constexpr std::string_view _sceneToLoad = "Game";

    // Holds the image (on the group's own object) whose fill amount is the bar.
    engine::Ref<engine::CanvasGroup> LoadingProgressBar;
    float ProgressBarSpeed = 2.0f;  // fill change per second
    float _fillTarget = 1.0f;
    std::shared_ptr<engine::SceneLoad> _asyncOperation;

    // `from` moved toward `to` by `amount`, never past it.
    static float Approach(float from, float to, float amount);

    void start() override;
    void update() override;

  private:
    engine::UIImage* bar() const;
    engine::Routine LoadScene();
};

}  // namespace game
