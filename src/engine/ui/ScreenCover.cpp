/*
 * Rescales an object so that its rectangle or sprite spans what the screen shows. apply() takes
 * the unscaled size from extent() and the area from coveredArea(), and writes only the x and y of
 * the local scale. It runs on enable and in each lateUpdate(), so the scale follows changes of the
 * screen, the camera or the object's position.
 */
#include <glm/common.hpp>

#include <engine/core/GameObject.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/ScreenCover.hpp>
#include <engine/ui/UIRect.hpp>

namespace engine {

void ScreenCover::onEnable() {
    apply();
}

void ScreenCover::lateUpdate() {
    apply();
}

glm::vec2 ScreenCover::extent() const {
    if (const UIRect* rect = gameObject().getComponent<UIRect>()) {
        return rect->size;
    }
    if (const SpriteRenderer* renderer = gameObject().getComponent<SpriteRenderer>();
        renderer && renderer->sprite) {
        return renderer->sprite->size;
    }
    // A zero size makes apply() leave the object unchanged, which also keeps it from dividing by
    // zero.
    return {0.0f, 0.0f};
}

bool ScreenCover::coveredArea(glm::vec2& half, glm::vec2& centre) const {
    const Transform* parent = transform().parent();
    glm::vec3 lo{0.0f}, hi{0.0f};
    if (const Canvas* canvas = Canvas::enclosing(gameObject())) {
        const Bounds visible = canvas->visibleRect();
        lo = canvas->transform().transformPoint(visible.min());
        hi = canvas->transform().transformPoint(visible.max());
    } else if (const Camera* camera = Camera::mainIn(context())) {
        const glm::vec3 eye = camera->transform().position();
        const glm::vec3 side{camera->orthographicSize * camera->aspect(), camera->orthographicSize,
                             0.0f};
        lo = eye - side;
        hi = eye + side;
    } else {
        return false;
    }
    // The object's local position and scale are measured in its parent's space, so the corners
    // must be too; without a parent that is world space.
    if (parent) {
        lo = parent->inverseTransformPoint(lo);
        hi = parent->inverseTransformPoint(hi);
    }
    // A parent with a negative scale can swap the corners, hence the absolute value.
    half = 0.5f * glm::abs(glm::vec2(hi - lo));
    centre = 0.5f * glm::vec2(hi + lo);
    return true;
}

void ScreenCover::apply() {
    glm::vec2 half, centre;
    const glm::vec2 size = extent();
    if (size.x <= 0.0f || size.y <= 0.0f || !coveredArea(half, centre)) {
        return;
    }
    Transform& own = transform();
    const glm::vec2 offset = glm::abs(glm::vec2(own.localPosition) - centre);
    // The layer grows both ways from the object, so it must reach the farther edge: with half 540,
    // offset 100, size 64 and reach 1, the scale is 2 * 640 / 64 = 20.
    const glm::vec2 needed = reach * 2.0f * (half + offset) / size;
    own.localScale.x = needed.x;
    own.localScale.y = needed.y;
}

}  // namespace engine
