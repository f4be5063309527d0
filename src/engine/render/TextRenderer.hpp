// Draws text in the default font at its object's transform: one line, or several split at line
// breaks ('\n'), each aligned about the object's position and the block centred on it vertically.
// The line height is given in the renderer's units (world units, or pixels on the screen). The
// text is laid out once per change; each frame draws the quads kept from then.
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
    // The distance from one line's baseline to the next, in line heights.
    float lineSpacing = 1.15f;

    void emit(DrawEmitter& out) const override;
    // The width of the widest line in the renderer's units.
    float width() const;
    // The number of lines: one more than the line breaks in the text (one for an empty text).
    int lineCount() const;

  private:
    // A line of the layout: its glyphs in glyphs_ and its advance width.
    struct Line {
        std::size_t first = 0;
        std::size_t count = 0;
        float advance = 0;
    };
    // The glyphs of the text's revision last laid out, reused until the text is set again.
    mutable std::optional<std::uint64_t> laidOut_;
    mutable std::vector<GlyphQuad> glyphs_;
    mutable std::vector<GlyphQuad> lineGlyphs_;
    mutable std::vector<Line> lines_;
    mutable float advance_ = 0;
    void layout(Font& font) const;
};

}  // namespace engine
