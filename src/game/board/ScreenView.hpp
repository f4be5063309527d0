// How the main camera maps the world to the screen at one moment. Values kept in screen pixels
// (a start point, a grab point, a lift) are taken under one view; when the screen size or the
// camera's fit changes they are carried over to the new view, so that they name the same place
// in the world.
#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace game {

struct ScreenView {
    glm::vec3 centre{0.0f};
    float orthographicSize = 1.0f;
    int pixelWidth = 1;
    int pixelHeight = 1;

    static ScreenView of(const engine::Camera& camera);

    float pixelsPerUnit() const;
    // A screen point of this view (pixels from the bottom-left; z kept as depth) in the world.
    glm::vec3 toWorld(const glm::vec3& pixel) const;
    // A world point as a screen point of this view (z the depth from the camera), as the camera
    // then gave it.
    glm::vec3 toScreen(const glm::vec3& world) const;

    // A screen point of this view in the pixels of the camera as it is now.
    glm::vec3 carry(const glm::vec3& pixel, const engine::Camera& now) const;
    // A length in pixels of this view in the pixels of the camera as it is now.
    float carry(float pixels, const engine::Camera& now) const;
};

}  // namespace game
