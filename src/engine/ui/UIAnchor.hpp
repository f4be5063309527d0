// Pins a UI element to an edge (or the centre) of its canvas's safe rectangle (the screen less a
// phone's notch and home bar), so that a top bar stays at the top and a bottom bar at the bottom
// on screens of any aspect.
//
// Each axis picks a reference line of the safe rectangle: x the left edge, the centre or the
// right edge; y the bottom edge, the centre or the top edge. The object's origin is placed at
// that point plus `offset`, in reference pixels (y up, so a top element has a negative y
// offset). The point is computed in canvas space and carried into the object's parent, so the
// element may sit below other objects; only x and y of its local position are written, z is
// kept. The anchor owns those coordinates: the canvas rewrites them every frame, so to animate an
// anchored element move a child of it.
//
// With a `fitSize`, the anchor also owns the element's x and y scale: the element is shrunk
// (never enlarged) so that a box of that size around its origin, in reference pixels, stays
// inside the safe rectangle, as a popup card must on a screen lower than its design. It is
// meant for an element whose parents up to the canvas are not scaled.
#pragma once

#include <glm/vec2.hpp>

#include <engine/core/Component.hpp>

namespace engine {

class Canvas;

class UIAnchor : public ComponentOf<UIAnchor> {
  public:
    // Every anchor is listed from construction to destruction, so that a canvas lays out its
    // anchors without walking its whole tree.
    UIAnchor();
    UIAnchor(const UIAnchor& other);
    ~UIAnchor() override;

    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Bottom, Middle, Top };

    Horizontal horizontal = Horizontal::Center;
    Vertical vertical = Vertical::Middle;
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 fitSize{0.0f, 0.0f};  // none: the scale is left as it is

    // The scale at which a box of `fitSize` around `position` (reference pixels) fits inside
    // the canvas's safe rectangle: at most 1, and 1 without a fitSize.
    float fitScale(const Canvas& canvas, glm::vec2 position) const;

    // Where the element's origin goes, in the canvas's reference pixels.
    glm::vec2 anchoredPosition(const Canvas& canvas) const;
    // Moves the object there; the canvas calls this as it lays out.
    void apply(const Canvas& canvas);

    // Places the element at once, for one enabled after its canvas has laid out this frame.
    void onEnable() override;
};

}  // namespace engine
