// Keeps a full-screen layer (a background, a dimming layer, a press blocker) over everything the
// screen shows, on a window of any shape: under a canvas it covers the canvas's visible
// rectangle, in the world the main camera's view. When enabled and each frame before drawing, it
// scales its object so that the layer, centred on the object, reaches past every edge of that
// area (the farther the object sits from the area's centre, the larger it grows).
//
// The layer's extent at scale 1 is its UIRect's size where it has one (so that the presses a
// blocker catches cover the screen too), else its sprite's. `reach` multiplies the covered size
// (with 2, a vertical gradient shows its middle half on any shape).
#pragma once

#include <glm/vec2.hpp>

#include <engine/core/Component.hpp>

namespace engine {

class ScreenCover : public ComponentOf<ScreenCover> {
  public:
    float reach = 1.0f;

    // Fits the object to the current screen; leaves it as it is with nothing to cover (no
    // canvas above it and no main camera) or no size to scale (no rectangle and no sprite).
    void apply();

    void onEnable() override;
    void lateUpdate() override;

  private:
    // The half-size of the area to cover and its centre, in the space of the object's parent.
    bool coveredArea(glm::vec2& half, glm::vec2& centre) const;
    glm::vec2 extent() const;
};

}  // namespace engine
