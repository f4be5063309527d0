// A CPU-side RGBA picture with antialiased shapes, for drawing the game's look in code.
// Coordinates are design pixels from the top-left corner (y down): a canvas made for a design of
// some size at a scale has that many times as many pixels, and every coordinate, length and
// blur is scaled with it, while antialiased edges stay one pixel wide. Angles are degrees
// counter-clockwise on screen from the +x axis, as everywhere else in the game.
#pragma once

#include <span>

#include <glm/vec2.hpp>

#include <engine/math/Color.hpp>
#include <engine/render/RenderBackend.hpp>

namespace game::art {

// What a shape puts where it covers the canvas: a solid colour, a vertical gradient, or an
// eraser that cuts the shape out of what is already drawn.
class Fill {
  public:
    // Implicit, so that a plain colour can be passed wherever a fill is asked for.
    Fill(engine::Color color) : top_(color), bottom_(color) {}

    // `top` at y0 and above, `bottom` at y1 and below.
    static Fill vertical(engine::Color top, engine::Color bottom, float y0, float y1);
    static Fill eraser();

    bool erases() const { return erases_; }
    engine::Color at(float y) const;

  private:
    engine::Color top_, bottom_;
    float y0_ = 0.0f, y1_ = 0.0f;
    bool erases_ = false;
};

// Shapes leave the bare pixels just outside their edges transparent but of their colour, so that
// linear filtering of the uploaded texture blends an edge with its own colour, not with black.
class Canvas {
  public:
    // A design of width x height pixels at scale 1.
    Canvas(int width, int height);
    // A design of `design` pixels painted `scale` times as large (at least one pixel).
    Canvas(glm::vec2 design, float scale);
    // The pixels of a canvas made for `design` at `scale`.
    static glm::ivec2 pixelsFor(glm::vec2 design, float scale);

    // In pixels.
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const engine::Image& image() const { return image_; }
    float scale() const { return scale_; }
    // The pixel's colour, components 0..1.
    engine::Color pixel(int x, int y) const;

    // `soften` widens a shape's edge into a blur of about that many pixels (for shadows, glows).
    void roundedRect(float x0, float y0, float x1, float y1, float radius, const Fill& fill,
                     float soften = 0.0f);
    void circle(float cx, float cy, float radius, const Fill& fill, float soften = 0.0f);
    void ellipse(float cx, float cy, float rx, float ry, const Fill& fill, float soften = 0.0f);
    // A ring whose centre line has `radius`.
    void ring(float cx, float cy, float radius, float thickness, const Fill& fill,
              float soften = 0.0f);
    // Part of a ring, swept counter-clockwise from the smaller angle to the larger, round caps.
    void arc(float cx, float cy, float radius, float thickness, float fromDegrees, float toDegrees,
             const Fill& fill);
    // A thick line with round caps.
    void line(glm::vec2 a, glm::vec2 b, float thickness, const Fill& fill);
    // A rectangle of half extents `half` turned about its centre.
    void box(glm::vec2 centre, glm::vec2 half, float degrees, const Fill& fill);
    // Any simple polygon (convex or not), points in either order.
    void polygon(std::span<const glm::vec2> points, const Fill& fill, float soften = 0.0f);
    // An arc from `fromDegrees` to `toDegrees` that ends in an arrowhead pointing on along the
    // circle (counter-clockwise when `toDegrees` is the larger).
    void curvedArrow(float cx, float cy, float radius, float thickness, float fromDegrees,
                     float toDegrees, float headSize, const Fill& fill);
    // A vertical gradient over the whole canvas, from the top colour to the bottom colour.
    void verticalGradient(engine::Color top, engine::Color bottom);
    // Multiplies every pixel's opacity, to make a picture drawn opaque translucent as a whole.
    void fade(float opacity);
    // Lays `picture` over this canvas with its top-left pixel at (x, y); the parts outside are
    // left out.
    void drawOver(const Canvas& picture, int x, int y);

  private:
    // Covers the pixels of the box [x0, x1) x [y0, y1) by the signed distance `distance(x, y)`
    // (negative inside) with a one-pixel antialiased edge widened by `soften`, and gives the
    // fill's colour to the bare pixels just outside. `inside(y)` gives a span of the row,
    // {left, right}, that the shape surely covers fully: its pixels are filled without measuring
    // the distance.
    template <class Distance, class Inside>
    void paint(float x0, float y0, float x1, float y1, float soften, const Fill& fill,
               const Distance& distance, const Inside& inside);
    template <class Distance>
    void paint(float x0, float y0, float x1, float y1, float soften, const Fill& fill,
               const Distance& distance);

    engine::Image image_;
    float scale_ = 1.0f;
};

}  // namespace game::art
