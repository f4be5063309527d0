// Draws a sprite at its object's transform, tinted by a colour. A sprite whose opaque part is
// known and whose colour is fully opaque draws that part as an opaque quad, so that the backend
// can skip what lies under it, and the rest around it blended.
#pragma once

#include <engine/math/Color.hpp>
#include <engine/render/Renderer.hpp>
#include <engine/render/Sprite.hpp>

namespace engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer> {
  public:
    SpriteRef sprite;
    Color color{1, 1, 1, 1};

    void emit(DrawEmitter& out) const override;
    bool drawsAnything() const override { return sprite && color.a > 0.0f; }

  private:
    void emitSplit(DrawEmitter& out, const glm::vec4& inner, std::uint32_t rgba) const;
};

}  // namespace engine
