// The part of a picture that is sure to come out fully opaque when drawn, so that the renderer
// can draw it without blending and skip what lies under it.
#pragma once

#include <glm/vec4.hpp>

#include <engine/render/RenderBackend.hpp>

namespace game::art {

// A rectangle of pixels whose opacity is all 255, grown from the centre of the RGBA `picture`
// one row or column at a time while it stays so, then pulled in by a pixel where it does not
// reach the picture's edge (linear filtering mixes the last pixel with its neighbour). As
// fractions of the picture: x0, y0, x1, y1 from the bottom-left, as Sprite::opaque takes them;
// empty (all 0) when it would cover less than a quarter of the picture.
glm::vec4 opaquePart(const engine::Image& picture);

}  // namespace game::art
