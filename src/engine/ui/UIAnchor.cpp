/*
 * Places an element relative to its canvas's safe rectangle and, given a fit size, shrinks it to
 * stay inside. apply() gets the point in canvas space from anchoredPosition(), passes it to
 * fitScale() to measure the room around it, then writes the transform. The canvas reaches its
 * anchors through the registry that the constructors and destructor maintain.
 */
#include <algorithm>

#include <glm/common.hpp>

#include <engine/core/GameObject.hpp>
#include <engine/core/Registry.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/UIAnchor.hpp>

namespace engine {

namespace {

constexpr float kSmallestFit = 0.1f;

}  // namespace

UIAnchor::UIAnchor() {
    Registry<UIAnchor>::add(this);
}
// The members are copied by hand because the clone must also register itself; a new option has to
// be added to this list.
UIAnchor::UIAnchor(const UIAnchor& other)
    : ComponentOf<UIAnchor>(other),
      horizontal(other.horizontal),
      vertical(other.vertical),
      offset(other.offset),
      fitSize(other.fitSize) {
    Registry<UIAnchor>::add(this);
}
UIAnchor::~UIAnchor() {
    Registry<UIAnchor>::remove(this);
}

glm::vec2 UIAnchor::anchoredPosition(const Canvas& canvas) const {
    const Bounds safe = canvas.safeRect();
    const glm::vec3 lo = safe.min(), hi = safe.max();
    glm::vec2 point{safe.center.x, safe.center.y};
    if (horizontal == Horizontal::Left) {
        point.x = lo.x;
    } else if (horizontal == Horizontal::Right) {
        point.x = hi.x;
    }
    if (vertical == Vertical::Bottom) {
        point.y = lo.y;
    } else if (vertical == Vertical::Top) {
        point.y = hi.y;
    }
    // With a safe height of 1920, a top anchor and an offset of -80 give y = 960 - 80 = 880.
    return point + offset;
}

float UIAnchor::fitScale(const Canvas& canvas, glm::vec2 position) const {
    if (fitSize.x <= 0.0f || fitSize.y <= 0.0f) {
        return 1.0f;
    }
    const Bounds safe = canvas.safeRect();
    // The room from the position to the nearer edge, on each axis, against half the box.
    const glm::vec2 room =
        0.5f * glm::vec2(safe.size) - glm::abs(position - glm::vec2(safe.center));
    // In a 1080 by 1920 safe rectangle, a box of 800 by 1000 at (0, 700) has room (540, 260), so
    // the scale is min(1, 1.35, 0.52) = 0.52.
    const float scale = std::min({1.0f, 2.0f * room.x / fitSize.x, 2.0f * room.y / fitSize.y});
    // An element whose origin lies outside the safe rectangle keeps a visible size.
    return std::max(scale, kSmallestFit);
}

void UIAnchor::apply(const Canvas& canvas) {
    Transform& own = transform();
    const glm::vec2 target = anchoredPosition(canvas);
    // Without this test the 1 that fitScale() returns for no fit size would overwrite a scale set
    // elsewhere.
    if (fitSize.x > 0.0f && fitSize.y > 0.0f) {
        const float scale = fitScale(canvas, target);
        own.localScale.x = scale;
        own.localScale.y = scale;
    }
    glm::vec3 local{target, own.localPosition.z};
    // For a direct child of the canvas the point is already in local units. Any other parent needs
    // the trip through world space, which uses the parent's present transform, so an anchored
    // parent has to be placed first.
    if (const Transform* parent = own.parent(); parent && parent != &canvas.transform()) {
        const glm::vec3 world = canvas.transform().transformPoint({target, 0.0f});
        local = parent->inverseTransformPoint(world);
    }
    own.localPosition.x = local.x;
    own.localPosition.y = local.y;
}

void UIAnchor::onEnable() {
    if (const Canvas* canvas = Canvas::enclosing(gameObject())) {
        apply(*canvas);
    }
}

}  // namespace engine
