// The rectangle a UI element occupies: `size` in its object's local units (reference pixels
// under a canvas) placed around the object's origin by `pivot`. Buttons hit-test against it.
#pragma once

#include <glm/vec2.hpp>

#include <engine/core/Component.hpp>

namespace engine {

class UIRect : public ComponentOf<UIRect> {
  public:
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};  // 0,0 the bottom-left corner on the origin, 1,1 the top-right

    // The corners in the object's local space.
    glm::vec2 localMin() const { return -pivot * size; }
    glm::vec2 localMax() const { return localMin() + size; }

    // Whether a screen pixel (origin bottom-left) lies on the rectangle, edges included, through
    // the object's full transform (a canvas's scale, a pressed button's scale, rotations). For
    // an object under a canvas or otherwise placed in screen pixels. A rectangle scaled to
    // nothing contains no point.
    bool containsScreenPoint(glm::vec2 pixel) const;
};

}  // namespace engine
