/*
 * Turns text into textured quads in two stages. The layout splits the text at line breaks and
 * keeps glyph positions at a fixed height, redone only when the text's revision changes. Emitting
 * scales those positions to the wanted size, aligns and stacks the lines, and moves them by the
 * model matrix. Both emitting and measuring the width go through the same kept layout.
 */
#include <algorithm>
#include <string_view>

#include <engine/core/GameObject.hpp>
#include <engine/core/World.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/render/TextRenderer.hpp>

namespace engine {

namespace {
// Glyphs are laid out at this pixel height and scaled to `size`.
constexpr float kLayoutHeight = 64.0f;
}  // namespace

void TextRenderer::layout(Font& font) const {
    // The revision is the whole key of the kept layout. Size, colour, alignment and line spacing
    // may change freely without a new one because they are applied when drawing.
    if (laidOut_ && *laidOut_ == text.revision()) {
        return;
    }
    laidOut_ = text.revision();
    glyphs_.clear();
    lines_.clear();
    advance_ = 0;
    const std::string_view all = text.str();
    std::size_t begin = 0;
    // Runs at least once, so an empty text still gives one line without glyphs, and "a\n" gives
    // two lines, the second empty. Emitting relies on this when it subtracts 1 from the number of
    // lines.
    while (true) {
        const std::size_t end = std::min(all.find('\n', begin), all.size());
        Line line;
        // Taken before this line's glyphs are appended, so it is the index of the first of them.
        line.first = glyphs_.size();
        line.advance = font.layout(all.substr(begin, end - begin), kLayoutHeight, lineGlyphs_);
        line.count = lineGlyphs_.size();
        glyphs_.insert(glyphs_.end(), lineGlyphs_.begin(), lineGlyphs_.end());
        lines_.push_back(line);
        advance_ = std::max(advance_, line.advance);
        if (end == all.size()) {
            break;
        }
        begin = end + 1;
    }
}

float TextRenderer::width() const {
    Font* font = RenderSystem::current().defaultFont();
    if (!font) {
        return 0.0f;
    }
    layout(*font);
    // An advance of 128 at size 0.5 gives 128 * 0.5 / 64 = 1 unit; the object's own scale is not
    // included.
    return advance_ * size / kLayoutHeight;
}

int TextRenderer::lineCount() const {
    // Counted from the text itself, so it needs neither a font nor a layout.
    return 1 + static_cast<int>(std::count(text.str().begin(), text.str().end(), '\n'));
}

void TextRenderer::emit(DrawEmitter& out) const {
    RenderSystem& system = RenderSystem::current();
    Font* font = system.defaultFont();
    const float alpha = color.a * groupAlpha();
    if (!font || text.empty() || alpha <= 0.0f) {
        return;
    }
    layout(*font);
    // Comes after the layout, so that anything it left pending in the font is uploaded before
    // quads refer to the pages.
    font->uploadPending(system.backend(), World::current().time.frameCount);

    const float scale = size / kLayoutHeight;
    const float ascent = font->ascent(kLayoutHeight), descent = font->descent(kLayoutHeight);
    // The object's position is the middle of the block of lines, vertically, and (by default)
    // the middle of each line horizontally.
    const float pitch = lineSpacing * kLayoutHeight;
    // With ascent 48, descent -16, three lines and a spacing of 1.15, the pitch is 73.6 and the
    // baselines lie at 57.6, -16 and -89.6: evenly around the middle, lowered by 16 because glyphs
    // reach higher above the baseline than below it.
    const float firstBaseline =
        -0.5f * (ascent + descent) + 0.5f * pitch * static_cast<float>(lines_.size() - 1);
    const glm::mat4& toSpace = out.model();
    const std::uint32_t rgba = color.withAlpha(alpha).packed();
    for (std::size_t row = 0; row < lines_.size(); ++row) {
        const Line& line = lines_[row];
        float startX = 0.0f;
        if (alignment == Align::Center) {
            startX = -0.5f * line.advance;
        } else if (alignment == Align::Right) {
            startX = -line.advance;
        }
        const glm::vec2 pen(startX, firstBaseline - pitch * static_cast<float>(row));
        for (std::size_t i = line.first; i < line.first + line.count; ++i) {
            const GlyphQuad& glyph = glyphs_[i];
            const glm::vec2 local[4] = {{glyph.x0, glyph.y0},
                                        {glyph.x1, glyph.y0},
                                        {glyph.x1, glyph.y1},
                                        {glyph.x0, glyph.y1}};
            glm::vec2 corners[4];
            for (int k = 0; k < 4; ++k) {
                // Pen and glyph are both in layout units, so they are added before the scaling;
                // the model matrix then takes the result into the renderer's space.
                const glm::vec2 p = (local[k] + pen) * scale;
                corners[k] = glm::vec2(toSpace * glm::vec4(p, 0.0f, 1.0f));
            }
            // Quads run bottom-left, bottom-right, top-right, top-left; the atlas v grows
            // downward. The texture coordinates are taken now: the page may have grown since the
            // layout.
            out.quad(font->pageTexture(glyph.page), corners, font->textureRect(glyph), rgba);
        }
    }
}

}  // namespace engine
