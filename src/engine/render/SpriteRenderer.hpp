// Draws a sprite at its object's transform, tinted by its colour times its material's colour. A
// sprite whose opaque part is known and whose tint is fully opaque draws that part as an opaque
// quad, so that the backend can skip what lies under it, and the rest around it blended. A
// nine-sliced sprite keeps its edges' width and stretches its middle.
#pragma once

#include <engine/math/Color.hpp>
#include <engine/render/Renderer.hpp>
#include <engine/render/Sprite.hpp>

namespace engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer> {
  public:
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    // The colour of the renderer's own material: a tint that stays while `color` fades or is
    // set; the two multiply when drawn.
    Color materialColor{1, 1, 1, 1};

    void emit(DrawEmitter& out) const override;
    bool drawsAnything() const override { return sprite && (color * materialColor).a > 0.0f; }

  private:
    // The rectangle in the renderer's space: its bottom-left corner and its two edges. The model
    // is affine, so a point at fractions (x, y) of the rectangle is the corner plus those parts
    // of the edges; every path computes its points so, and neighbours meet exactly.
    struct Frame {
        glm::vec2 origin, across, up;
        glm::vec2 at(float x, float y) const { return origin + y * up + x * across; }
    };
    Frame frameIn(const glm::mat4& toSpace) const;
    // Cuts the rectangle on a 4 x 4 grid: `at` holds the grid's fractions of the drawn size,
    // `from` the same points' fractions of the picture (x0, x1 of the middle, y0, y1).
    void emitGrid(DrawEmitter& out, const glm::vec4& at, const glm::vec4& from, bool opaqueMiddle,
                  std::uint32_t rgba) const;
};

}  // namespace engine
