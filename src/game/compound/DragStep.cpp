/*
 * Computes one frame of a drag without keeping state: the caller passes in the current lift and
 * stores the returned one for the next frame.
 */
#include <glm/geometric.hpp>

#include <engine/math/Motion.hpp>
#include <engine/render/Camera.hpp>
#include <game/compound/DragStep.hpp>

namespace game {

float liftPixels(const engine::Camera& camera, float percentage) {
    return percentage * static_cast<float>(camera.pixelHeight()) / 100.0f;
}

DragStep dragStep(const engine::Camera& camera, const glm::vec3& start, const glm::vec3& grab,
                  const glm::vec2& pointer, float dragOffset, float upperOffset,
                  float grabMinDistance, float animationTime, float frameTime) {
    // The lift before this step places the object; the step then updates it.
    const glm::vec3 target{start.x + (pointer.x - grab.x),
                           start.y + (pointer.y - grab.y) + dragOffset, start.z};
    const glm::vec3 targetWorld = camera.screenToWorldPoint(target);
    if (glm::distance(targetWorld, camera.screenToWorldPoint(start)) > grabMinDistance) {
        // The target position already contains start.y - grab.y, so adding the reverse here makes
        // the full lift end exactly `upperOffset` above the pointer.
        const float lifted = upperOffset + (grab.y - start.y);
        // With an upperOffset of 192 pixels, 0.08 s and a 0.016 s frame, the step is 38.4 pixels.
        const float step = frameTime * upperOffset / animationTime;
        dragOffset = engine::moveTowards(glm::vec3(dragOffset), glm::vec3(lifted), step).x;
    }
    return {targetWorld, dragOffset};
}

}  // namespace game
