// A CPU-side RGBA picture with antialiased shapes, for drawing the game's look in code.
// Coordinates are pixels from the top-left corner.
#pragma once

#include <engine/math/Color.hpp>
#include <engine/render/RenderBackend.hpp>

namespace game::art {

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const engine::Image& image() const { return image_; }

    // A rounded rectangle; `soften` widens the edge into a blur (for shadows).
    void roundedRect(float x0, float y0, float x1, float y1, float radius, engine::Color color,
                     float soften = 0.0f);
    void circle(float cx, float cy, float radius, engine::Color color);
    // A vertical gradient over the whole canvas, from the top colour to the bottom colour.
    void verticalGradient(engine::Color top, engine::Color bottom);

  private:
    // Composites `color` with coverage 0..1 over the pixel (straight alpha).
    void blend(int x, int y, engine::Color color, float coverage);

    engine::Image image_;
};

}  // namespace game::art
