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
    if (laidOut_ && *laidOut_ == text.revision()) {
        return;
    }
    laidOut_ = text.revision();
    advance_ = font.layout(text.str(), kLayoutHeight, glyphs_);
}

float TextRenderer::width() const {
    Font* font = RenderSystem::current().defaultFont();
    if (!font) {
        return 0.0f;
    }
    layout(*font);
    return advance_ * size / kLayoutHeight;
}

void TextRenderer::emit(DrawEmitter& out) const {
    RenderSystem& system = RenderSystem::current();
    Font* font = system.defaultFont();
    const float alpha = color.a * groupAlpha();
    if (!font || text.empty() || alpha <= 0.0f) {
        return;
    }
    layout(*font);
    font->uploadPending(system.backend(), World::current().time.frameCount);

    const float scale = size / kLayoutHeight;
    const float ascent = font->ascent(kLayoutHeight), descent = font->descent(kLayoutHeight);
    // The object's position is the middle of the line, vertically and (by default) horizontally.
    float startX = 0.0f;
    if (alignment == Align::Center) {
        startX = -0.5f * advance_;
    } else if (alignment == Align::Right) {
        startX = -advance_;
    }
    const float baseline = -0.5f * (ascent + descent);
    const glm::mat4& toSpace = out.model();
    const std::uint32_t rgba = color.withAlpha(alpha).packed();
    for (const GlyphQuad& glyph : glyphs_) {
        const glm::vec2 local[4] = {
            {glyph.x0, glyph.y0}, {glyph.x1, glyph.y0}, {glyph.x1, glyph.y1}, {glyph.x0, glyph.y1}};
        glm::vec2 corners[4];
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 p = (local[i] + glm::vec2(startX, baseline)) * scale;
            corners[i] = glm::vec2(toSpace * glm::vec4(p, 0.0f, 1.0f));
        }
        // Quads run bottom-left, bottom-right, top-right, top-left; the atlas v grows downward.
        // The texture coordinates are taken now: the page may have grown since the layout.
        out.quad(font->pageTexture(glyph.page), corners, font->textureRect(glyph), rgba);
    }
}

}  // namespace engine
