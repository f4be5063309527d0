/*
 * Fits a root object to the screen's safe area and converts between screen and reference pixels.
 * The conversions read the current screen through the canvas's own context on each call, so no
 * scale is kept between frames. applyLayout() writes the canvas's transform first and lays out the
 * anchors second, because an anchor below another object carries its point through that transform.
 * Constructors and destructor maintain the registry that enclosing() searches.
 */
#include <algorithm>
#include <cassert>
#include <vector>

#include <engine/core/GameObject.hpp>
#include <engine/core/Registry.hpp>
#include <engine/render/Screen.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/UIAnchor.hpp>

namespace engine {

namespace {

glm::vec2 screenSize(const Canvas& canvas) {
    return {static_cast<float>(Screen::width(canvas.context())),
            static_cast<float>(Screen::height(canvas.context()))};
}

Screen::PixelRect safeArea(const Canvas& canvas) {
    return Screen::safeArea(canvas.context());
}

}  // namespace

Canvas::Canvas() {
    Registry<Canvas>::add(this);
}
// A clone needs its own registry entry, or enclosing() would not find it.
Canvas::Canvas(const Canvas& other)
    : ComponentOf<Canvas>(other), referenceResolution(other.referenceResolution) {
    Registry<Canvas>::add(this);
}
Canvas::~Canvas() {
    Registry<Canvas>::remove(this);
}

// The smaller ratio wins so that neither axis overflows: a 1080 by 2400 safe area against 1080 by
// 1920 gives min(1, 1.25) = 1. Both reference components must be non-zero.
float Canvas::scaleFactor() const {
    const glm::vec2 safe = safeArea(*this).size();
    return std::min(safe.x / referenceResolution.x, safe.y / referenceResolution.y);
}

glm::vec2 Canvas::screenToCanvas(glm::vec2 pixel) const {
    return (pixel - safeArea(*this).centre()) / scaleFactor();
}

glm::vec2 Canvas::canvasToScreen(glm::vec2 point) const {
    return point * scaleFactor() + safeArea(*this).centre();
}

Bounds Canvas::visibleRect() const {
    // Uneven insets shift this rectangle: on a 1080 by 2400 screen with 100 pixels cut off the
    // top, the safe centre is at y 1150 and the scale is 1, so y runs from -1150 to 1250.
    const glm::vec2 low = screenToCanvas({0.0f, 0.0f});
    const glm::vec2 high = screenToCanvas(screenSize(*this));
    return Bounds::fromMinMax(glm::vec3(low, 0.0f), glm::vec3(high, 0.0f));
}

Bounds Canvas::safeRect() const {
    const glm::vec2 size = safeArea(*this).size() / scaleFactor();
    return {glm::vec3(0.0f), glm::vec3(size, 0.0f)};
}

void Canvas::applyLayout() {
    assert(!transform().parent() && "a canvas is a root object");
    const glm::vec2 centre = safeArea(*this).centre();
    const float scale = scaleFactor();
    Transform& own = transform();
    own.localPosition = {centre, own.localPosition.z};
    own.localScale = {scale, scale, 1.0f};
    layoutAnchors();
}

void Canvas::layoutAnchors() const {
    // Anchors are listed in creation order, which puts an anchored parent before its children.
    for (UIAnchor* anchor : Registry<UIAnchor>::in(context())) {
        // The registry lists the anchors of the whole context, including those under other
        // canvases.
        if (anchor->isActiveAndEnabled() && enclosing(anchor->gameObject()) == this) {
            anchor->apply(*this);
        }
    }
}

Canvas* Canvas::enclosing(const GameObject& object) {
    const std::vector<Canvas*>& canvases = Registry<Canvas>::in(object.context());
    for (const Transform* node = &object.transform(); node; node = node->parent()) {
        // The first canvas of the object, as a search of its components would find it.
        for (Canvas* canvas : canvases) {
            if (&canvas->gameObject() == &node->gameObject() && canvas->alive()) {
                if (canvas->enabled()) {
                    return canvas;
                }
                // A disabled canvas ends the search on this object only; the walk goes on with its
                // parent.
                break;
            }
        }
    }
    return nullptr;
}

void Canvas::onEnable() {
    applyLayout();
}

void Canvas::lateUpdate() {
    applyLayout();
}

}  // namespace engine
