// UI text is a TextRenderer in screen space: under a canvas its size is in reference pixels.
// This makes one as a child element of a canvas or of another element.
#pragma once

#include <string>

#include <engine/math/Color.hpp>
#include <engine/render/TextRenderer.hpp>

namespace engine {

class Transform;

// A new object named `name` under `parent`, with a centred screen-space text of `size`
// reference pixels (the line's height).
TextRenderer& createText(Transform& parent, std::string name, std::string text, float size,
                         Color color = {1.0f, 1.0f, 1.0f, 1.0f});

}  // namespace engine
