/*
 * Places an element by working out a point in canvas space, converting it to the parent's space
 * and writing the local x and y. Construction and destruction keep the registry in step with the
 * object's life, and enabling places the element if a canvas encloses it.
 */
#include <engine/core/GameObject.hpp>
#include <engine/core/Registry.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/UIAnchor.hpp>

namespace engine {

UIAnchor::UIAnchor() {
    Registry<UIAnchor>::add(this);
}
UIAnchor::UIAnchor(const UIAnchor& other)
    : ComponentOf<UIAnchor>(other),
      horizontal(other.horizontal),
      vertical(other.vertical),
      offset(other.offset) {
    // The copy is a new object at its own address, so it has to list itself.
    Registry<UIAnchor>::add(this);
}
UIAnchor::~UIAnchor() {
    Registry<UIAnchor>::remove(this);
}

glm::vec2 UIAnchor::anchoredPosition(const Canvas& canvas) const {
    const Bounds visible = canvas.visibleRect();
    const glm::vec3 lo = visible.min(), hi = visible.max();
    glm::vec2 point{visible.center.x, visible.center.y};
    if (horizontal == Horizontal::Left) {
        point.x = lo.x;
    } else if (horizontal == Horizontal::Right) {
        point.x = hi.x;
    }
    // With a visible top at y = 960, Top and an offset of -100 give y = 860.
    if (vertical == Vertical::Bottom) {
        point.y = lo.y;
    } else if (vertical == Vertical::Top) {
        point.y = hi.y;
    }
    return point + offset;
}

void UIAnchor::apply(const Canvas& canvas) {
    Transform& own = transform();
    const glm::vec2 target = anchoredPosition(canvas);
    glm::vec3 local{target, own.localPosition.z};
    // A direct child of the canvas already has its local position in canvas space, so it needs no
    // conversion.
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
