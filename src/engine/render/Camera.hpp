// The orthographic camera: its object's position is the centre of the view, orthographicSize is
// half the visible height in world units, and the screen is the drawing surface of the camera's
// engine.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>
#include <engine/math/Color.hpp>

namespace engine {

class Camera : public ComponentOf<Camera> {
  public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.1f, 0.1f, 0.1f, 1.0f};

    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    // The first active camera tagged "MainCamera" of the active engine, or null.
    static Camera* main();
    // The same in a given engine (null for none).
    static Camera* mainIn(const Context* context);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Screen pixels (origin bottom-left) to world; z is kept as the distance from the camera.
    glm::vec3 screenToWorldPoint(const glm::vec3& pixel) const;
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // World to normalized device coordinates.
    glm::mat4 viewProjection() const;
};

}  // namespace engine
