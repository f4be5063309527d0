// One step of dragging something that rests at a screen point (the compound, the bomb): it
// follows the pointer, keeping the offset at which it was grabbed, and once it is farther than
// `grabMinDistance` world units from its start it rises toward `upperOffset` pixels above the
// pointer, covering that height in `animationTime` seconds.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace game {

struct DragStep {
    glm::vec3 worldPosition;  // where the dragged object goes this frame
    float dragOffset;         // the lift after this step, in pixels
};

// The lift height in pixels: `percentage` of the screen's height.
float liftPixels(const engine::Camera& camera, float percentage);

DragStep dragStep(const engine::Camera& camera, const glm::vec3& start, const glm::vec3& grab,
                  const glm::vec2& pointer, float dragOffset, float upperOffset,
                  float grabMinDistance, float animationTime, float frameTime);

}  // namespace game
