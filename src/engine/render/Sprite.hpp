// A sprite: a rectangle of a texture drawn at a size in world units, around a pivot.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <engine/render/RenderBackend.hpp>

namespace engine {

struct Sprite {
    std::string name;
    TextureId texture = 0;
    glm::vec4 uv{0, 0, 1, 1};     // u0, v0, u1, v1 (v0 at the top)
    glm::vec2 size{1, 1};         // world units at scale 1
    glm::vec2 pivot{0.5f, 0.5f};  // 0,0 bottom-left, 1,1 top-right
    // The part of the rectangle whose pixels are all fully opaque, as fractions of its size
    // (x0, y0, x1, y1 from the bottom-left); empty (x1 <= x0) when no such part is known.
    glm::vec4 opaque{0, 0, 0, 0};
    // A nine-sliced sprite: its picture is `picture` across (in the units of `size`) and its
    // edges `border` wide (left, bottom, right, top) keep that width when the sprite is drawn at
    // `size`; the edges stretch along and the middle both ways. A picture of 0 x 0: not sliced,
    // the picture stretches whole.
    glm::vec2 picture{0, 0};
    glm::vec4 border{0, 0, 0, 0};

    bool sliced() const { return picture.x > 0.0f && picture.y > 0.0f; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
