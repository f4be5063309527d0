/*
 * Paints three pictures in fixed design units; the caller's scale alone sets how many pixels each
 * canvas gets.
 */
#include <array>

#include <game/art/AdArt.hpp>
#include <game/art/Palette.hpp>

namespace game::art {

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

Canvas drawAdStrip(float scale) {
    constexpr float w = kAdStripDesign.x, h = kAdStripDesign.y;
    Canvas canvas(kAdStripDesign, scale);
    // Painted first so the strip covers it; reaching y 58 against the strip's 54, its edge still
    // shows.
    canvas.roundedRect(6, 6, w - 6, h - 2, 24, Palette::shadow.withAlpha(0.25f), 4);
    canvas.roundedRect(6, 4, w - 6, h - 6, 24, Palette::surface);
    return canvas;
}

Canvas drawCountdownRing(float scale) {
    constexpr float c = kCountdownRingDesign.x / 2;
    Canvas canvas(kCountdownRingDesign, scale);
    canvas.ring(c, c, 108, 26, kWhite);
    return canvas;
}

Canvas drawTipArrow(float scale) {
    Canvas canvas(kTipArrowDesign, scale);
    canvas.line({18, 64}, {86, 64}, 22, kWhite);
    // The head's base at x 70 overlaps the shaft, which runs to 86, so no gap opens between them.
    const std::array<glm::vec2, 3> head{{{70, 22}, {118, 64}, {70, 106}}};
    canvas.polygon(head, kWhite, 1.0f);
    return canvas;
}

}  // namespace game::art
