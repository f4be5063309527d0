// Draws a sprite at its object's transform, tinted by a colour.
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
};

}  // namespace engine
