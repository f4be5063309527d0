// The game's sprites, drawn in code once at start-up and uploaded to the drawing backend.
#pragma once

#include <engine/render/RenderBackend.hpp>
#include <engine/render/Sprite.hpp>

namespace game::art {

class Art {
  public:
    explicit Art(engine::RenderBackend& backend);

    engine::SpriteRef background;  // the screen's gradient, 1 x 1 world units
    engine::SpriteRef boardFrame;  // the board panel with its 5 x 5 cells, 1 x 1 world units
    engine::SpriteRef boardShadow;
    engine::SpriteRef tile;  // a plain square of one tile spacing (drawn invisible)
};

}  // namespace game::art
