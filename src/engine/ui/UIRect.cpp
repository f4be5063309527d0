/*
 * Hit-tests by carrying the pixel back into local space, where a rotated or scaled rectangle is
 * still axis-aligned.
 */
#include <glm/matrix.hpp>

#include <engine/core/GameObject.hpp>
#include <engine/ui/UIRect.hpp>

namespace engine {

bool UIRect::containsScreenPoint(glm::vec2 pixel) const {
    const glm::mat4 toScreen = transform().localToWorld();
    // A zero scale on one axis, z included, leaves no inverse.
    if (glm::determinant(toScreen) == 0.0f) {
        return false;
    }
    const glm::vec4 local = glm::inverse(toScreen) * glm::vec4(pixel, 0.0f, 1.0f);
    const glm::vec2 lo = localMin(), hi = localMax();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

}  // namespace engine
