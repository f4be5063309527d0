// The camera's keeper: remembers where the camera stood when the scene started (restarts put it
// back there), and refits the camera whenever the screen's pixel size changes (a resized window,
// a new framebuffer scale), carrying the values the compound and the bomb keep in screen pixels
// over to the new fit.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>
#include <engine/render/Camera.hpp>
#include <game/board/ScreenView.hpp>

namespace game {

class CameraManager : public engine::ComponentOf<CameraManager> {
  public:
    static inline engine::Instance<CameraManager> instance;

    glm::vec3 originalPosition{0.0f};
    // Told, in this order, of the view before each refit: the components that keep values in
    // screen pixels (the compound, the bomb), wired by the game scene.
    std::vector<std::function<void(const ScreenView& before)>> refitKeepers;

    void awake() override;
    // A new pixel size shows the area fitted at the scene's start whole (CameraFit::showWhole).
    // Runs before the compound and the bomb read the pointer: the camera object is the scene's
    // first.
    void update() override;
    // Remembers the view just used; the first time, also the area the scene's start fitted.
    void lateUpdate() override;

    // Whether the main camera stands at originalPosition; the compound and the bomb take input
    // only then.
    static bool mainCameraAtRest();

  private:
    engine::Camera* camera();

    std::optional<glm::vec2> fittedArea_;
    ScreenView lastView_;
};

}  // namespace game
