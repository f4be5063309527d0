// The camera's keeper: remembers where the camera rests (restarts put it back there), and refits
// the camera whenever the screen's pixel size, its safe area or the framing asked for changes (a
// resized window, a new framebuffer scale, a phone turned), carrying the values the compound and
// the bomb keep in screen pixels over to the new fit.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/Screen.hpp>
#include <game/board/ScreenView.hpp>

namespace game {

class CameraManager : public engine::ComponentOf<CameraManager> {
  public:
    static inline engine::Instance<CameraManager> instance;

    // What the camera shows: an area of the world (width, height) around a point, whole and
    // centred in the screen's safe area.
    struct Framing {
        glm::vec2 area{0.0f};
        glm::vec2 centre{0.0f};
        bool operator==(const Framing&) const = default;
    };

    // Where the camera rests: its position when the component was created, until a refit
    // places it for another framing or safe area.
    glm::vec3 originalPosition{0.0f};
    // Told, in this order, of the view before each refit: the components that keep values in
    // screen pixels (the compound, the bomb), wired by the game scene.
    std::vector<std::function<void(const ScreenView& before)>> refitKeepers;

    void awake() override;
    // Refits when the screen, its safe area or the framing changed since the last fit. Runs
    // before the compound and the bomb read the pointer: the camera object is the scene's first.
    void update() override;
    // Remembers the view just used; the first time, also the area the scene's start fitted.
    void lateUpdate() override;

    // Frames the camera by `framing` from its next update on; none gives the portrait framing:
    // the area the scene's start fitted, around the camera's first position (on a start screen
    // wider than tall, that area's height is the width fitted, and the portrait framing shows
    // that width on the portrait reference's 9:16).
    void setFraming(std::optional<Framing> framing) { framing_ = framing; }
    // The framing in use (or asked for, until the next update).
    Framing framing() const;

    // Whether the main camera stands at originalPosition; the compound and the bomb take input
    // only then.
    static bool mainCameraAtRest();

  private:
    // What a fit was made for.
    struct Fitted {
        int pixelWidth = 0;
        int pixelHeight = 0;
        engine::Screen::PixelRect safeArea;
        Framing framing;
        bool operator==(const Fitted&) const = default;
    };

    engine::Camera* camera();
    Framing portraitFraming() const;

    std::optional<glm::vec2> fittedArea_;
    std::optional<Framing> framing_;
    std::optional<Fitted> fitted_;
    glm::vec3 firstPosition_{0.0f};
    ScreenView lastView_;
};

}  // namespace game
