// Draws one line of text in the default font at its object's transform, aligned about the
// object's position; the line height is given in the renderer's units (world units, or pixels on
// the screen). The text is laid out once per change; each frame draws the quads kept from then.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <engine/math/Color.hpp>
#include <engine/render/BoundedText.hpp>
#include <engine/render/Font.hpp>
#include <engine/render/Renderer.hpp>

namespace engine {

class TextRenderer : public ComponentOf<TextRenderer, Renderer> {
  public:
    enum class Align { Left, Center, Right };

    BoundedText text;  // cut to BoundedText::kMaxBytes when set
    float size = 0.5f;
    Color color{1, 1, 1, 1};
    Align alignment = Align::Center;

    void emit(DrawEmitter& out) const override;
    // The line's width in the renderer's units.
    float width() const;

  private:
    // The glyphs of the text's revision last laid out, reused until the text is set again.
    mutable std::optional<std::uint64_t> laidOut_;
    mutable std::vector<GlyphQuad> glyphs_;
    mutable float advance_ = 0;
    void layout(Font& font) const;
};

}  // namespace engine
