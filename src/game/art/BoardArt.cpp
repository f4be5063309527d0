/*
 * Draws the pictures of the board and its effects in code. Each function makes its own Canvas,
 * paints shapes back to front in design coordinates and returns it, so no state is shared and the
 * order of the calls decides what covers what. Pictures with a scale parameter take their size
 * from a design constant, and their shapes are placed within that size; the background and the
 * tile have fixed pixel sizes. Plain white pictures get their colour later by tinting.
 */
#include <array>
#include <cmath>
#include <numbers>

#include <game/art/BoardArt.hpp>
#include <game/art/DiceArt.hpp>
#include <game/art/Palette.hpp>
#include <game/board/TilePosition.hpp>

namespace game::art {

using engine::Color;

Canvas drawBackground() {
    Canvas canvas(4, 256);
    canvas.verticalGradient(Palette::backgroundTop, Palette::backgroundBottom);
    return canvas;
}

Canvas drawBoardFrame(float scale) {
    constexpr float kSize = kBoardFrameDesign.x;
    // Radii and gaps are given for a panel 1000 wide and shrunk by k, here 0.64, so they follow
    // the design size. A gap of 9 becomes 5.76, and a cell of 128 keeps 116.48 between its gaps.
    constexpr float k = kSize / 1000.0f;
    constexpr float kCell = kSize / kBoardSize;
    constexpr float kGap = 9.0f * k;
    Canvas canvas(kBoardFrameDesign, scale);
    canvas.roundedRect(0, 0, kSize, kSize, 46 * k, Palette::boardPanel);
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const float x0 = column * kCell + kGap, y0 = row * kCell + kGap;
            const float x1 = (column + 1) * kCell - kGap, y1 = (row + 1) * kCell - kGap;
            // The shade goes first and 1.92 lower, so the cell painted over it leaves just a thin
            // rim visible along the bottom.
            canvas.roundedRect(x0, y0 + 3 * k, x1, y1 + 3 * k, 26 * k, Palette::boardCellShade);
            canvas.roundedRect(x0, y0, x1, y1, 26 * k, Palette::boardCell);
        }
    }
    return canvas;
}

Canvas drawBoardShadow(float scale) {
    constexpr float kSize = kBoardShadowDesign.x;
    Canvas canvas(kBoardShadowDesign, scale);
    // The inset of 16 leaves room for the blur of 10; a smaller inset or a wider blur would cut
    // the shadow off at the picture's border.
    canvas.roundedRect(16, 16, kSize - 16, kSize - 16, 22, Palette::shadow, 10.0f);
    return canvas;
}

Canvas drawTile() {
    Canvas canvas(8, 8);
    // With radius 0 and the shape on the canvas border, the outermost pixel centres lie half a
    // pixel inside, which is full coverage, so all 64 pixels come out opaque.
    canvas.roundedRect(0, 0, 8, 8, 0, Color{1, 1, 1, 1});
    return canvas;
}

Canvas drawRotateIndicator(float scale) {
    constexpr float c = kRotateIndicatorDesign.x / 2.0f, radius = 132.0f;
    Canvas canvas(kRotateIndicatorDesign, scale);
    // The glow reaches 132 + 17 + 9 = 158 from the middle, just within the half size of 160.
    canvas.ring(c, c, radius, 34, Palette::warmGlow.withAlpha(0.4f), 9);
    const Color arrow = Palette::lighter(Palette::warmGlow, 0.1f);
    canvas.curvedArrow(c, c, radius, 20, 28, 142, 26, arrow);
    // Both angles are the first arrow's plus 180, which keeps the pair symmetric about the middle.
    canvas.curvedArrow(c, c, radius, 20, 208, 322, 26, arrow);
    canvas.fade(0.8f);
    return canvas;
}

Canvas drawBombToken(float scale) {
    Canvas canvas(kBombTokenDesign, scale);
    // The ground shadow comes before the bomb so that the bomb covers it where they meet.
    canvas.ellipse(112, 232, 64, 12, Palette::shadow.withAlpha(0.3f), 6);
    drawBomb(canvas, 112, 150, 78);
    return canvas;
}

Canvas drawParticle(float scale) {
    constexpr float c = kParticleDesign.x / 2.0f;
    Canvas canvas(kParticleDesign, scale);
    canvas.circle(c, c, 34, Palette::gold.withAlpha(0.45f), 20);
    // Builds a star from eight points 45 degrees apart, alternating between the outer reach and
    // the inner waist, which gives four tips. The turn counts in half circles: 0.25 moves the tips
    // by 45 degrees onto the diagonals.
    auto star = [&](float reach, float waist, float turn, const Fill& fill) {
        std::array<glm::vec2, 8> points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const float a = std::numbers::pi_v<float> * (static_cast<float>(i) / 4.0f + turn);
            const float r = i % 2 == 0 ? reach : waist;
            points[i] = {c + r * std::cos(a), c - r * std::sin(a)};
        }
        canvas.polygon(points, fill);
    };
    // The short diagonal star lies under the long upright one, and the narrower white star goes
    // last as a bright core. The longest tips end 4 short of the border.
    star(40, 12, 0.25f, Palette::goldLight);
    star(60, 13, 0.0f, Palette::goldLight);
    star(50, 8, 0.0f, Color{1, 1, 1, 1});
    canvas.circle(c, c, 10, Color{1, 1, 1, 1}, 2);
    canvas.circle(104, 26, 6, Palette::goldLight);
    canvas.circle(24, 100, 4, Color{1, 1, 1, 1});
    canvas.circle(26, 30, 3, Palette::goldLight);
    return canvas;
}

Canvas drawRing(float scale) {
    constexpr float c = kRingDesign.x / 2.0f;
    Canvas canvas(kRingDesign, scale);
    // The halo ends at 80 + 7 + 8 = 95 from the middle, inside the half size of 96. The sharper,
    // opaque ring has to follow it to stay crisp.
    canvas.ring(c, c, 80, 14, Color{1, 1, 1, 0.35f}, 8);
    canvas.ring(c, c, 80, 7, Color{1, 1, 1, 1}, 2);
    return canvas;
}

Canvas drawShard(float scale) {
    Canvas canvas(kShardDesign, scale);
    const glm::vec2 chip[5] = {{6, 30}, {20, 4}, {44, 14}, {38, 40}, {14, 44}};
    canvas.polygon(chip, Color{1, 1, 1, 1});
    // The facet turned from the light: darker once tinted.
    const glm::vec2 facet[4] = {{24, 26}, {44, 14}, {38, 40}, {14, 44}};
    canvas.polygon(facet, Color{0.78f, 0.78f, 0.78f, 1});
    return canvas;
}

Canvas drawCrack(float scale) {
    constexpr float c = kCrackDesign.x / 2.0f;
    Canvas canvas(kCrackDesign, scale);
    // Each crack zigzags outwards and thins; the turns are fixed, so every hit looks the same.
    constexpr int kCracks = 7;
    constexpr float kBends[3] = {18.0f, -14.0f, 10.0f};
    for (int i = 0; i < kCracks; ++i) {
        // The cracks are spread evenly, and the 0.3 turns the whole set: the first heads at 0.3 *
        // 360 / 7, about 15.4 degrees.
        const float heading = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.3f) /
                              static_cast<float>(kCracks);
        glm::vec2 from{c, c};
        for (int step = 0; step < 3; ++step) {
            // Odd cracks bend the opposite way, so neighbours mirror each other instead of
            // swirling in one direction.
            const float turn = heading + kBends[step] * (i % 2 == 0 ? 1.0f : -1.0f) *
                                             std::numbers::pi_v<float> / 180.0f;
            // Cracks 0, 3 and 6 are longer. Three steps of 30 plus half the last thickness reach
            // at most 93, within the half size of 96.
            const float length = i % 3 == 0 ? 30.0f : 24.0f;
            const glm::vec2 to = from + length * glm::vec2(std::cos(turn), -std::sin(turn));
            canvas.line(from, to, 16.0f - 5.0f * static_cast<float>(step), Color{1, 1, 1, 1});
            from = to;
        }
    }
    return canvas;
}

Canvas drawRowHighlight(float scale) {
    constexpr float w = kRowHighlightDesign.x, h = kRowHighlightDesign.y;
    Canvas canvas(kRowHighlightDesign, scale);
    canvas.roundedRect(4, 4, w - 4, h - 4, 42, Palette::warmGlow.withAlpha(0.35f), 4);
    canvas.roundedRect(9, 9, w - 9, h - 9, 36, Palette::lighter(Palette::warmGlow, 0.3f));
    // The middle is cut out before the translucent fill goes in. Painted straight over the opaque
    // frame, that fill would only tint it and the row beneath would stay hidden.
    canvas.roundedRect(16, 16, w - 16, h - 16, 29, Fill::eraser());
    canvas.roundedRect(16, 16, w - 16, h - 16, 29,
                       Fill::vertical(Palette::lighter(Palette::warmGlow, 0.55f).withAlpha(0.45f),
                                      Palette::warmGlow.withAlpha(0.25f), 16, h - 16));
    return canvas;
}

Canvas drawTileCursor(float scale) {
    constexpr float w = kTileCursorDesign.x, h = kTileCursorDesign.y;
    Canvas canvas(kTileCursorDesign, scale);
    canvas.roundedRect(2, 2, w - 2, h - 2, 26, Palette::accent.withAlpha(0.45f), 4);
    canvas.roundedRect(6, 6, w - 6, h - 6, 22, Palette::accent);
    canvas.roundedRect(12, 12, w - 12, h - 12, 16, Palette::lighter(Palette::accent, 0.6f));
    // The eraser has to come last: it cuts through all three layers at once and leaves the frame
    // as a band from 2 to 17.
    canvas.roundedRect(17, 17, w - 17, h - 17, 12, Fill::eraser());
    return canvas;
}

Canvas drawDropTarget(float scale) {
    constexpr float w = kDropTargetDesign.x, h = kDropTargetDesign.y;
    Canvas canvas(kDropTargetDesign, scale);
    canvas.roundedRect(2, 2, w - 2, h - 2, 30, Palette::accent.withAlpha(0.5f), 6);
    canvas.roundedRect(8, 8, w - 8, h - 8, 24, Palette::accent);
    // The gradient's ends match the top and bottom of this box, so the full range of colour shows
    // inside it.
    canvas.roundedRect(15, 15, w - 15, h - 15, 18,
                       Fill::vertical(Palette::lighter(Palette::accent, 0.5f),
                                      Palette::lighter(Palette::accent, 0.25f), 15, h - 15));
    return canvas;
}

Canvas drawSpawnSpot(float scale) {
    constexpr float w = kSpawnSpotDesign.x, h = kSpawnSpotDesign.y;
    Canvas canvas(kSpawnSpotDesign, scale);
    // This darker box ends 6 lower than the panel painted next, which leaves a rim below the pad.
    canvas.roundedRect(6, 12, w - 6, h - 4, 64, Palette::darker(Palette::boardPanel, 0.94f));
    canvas.roundedRect(6, 6, w - 6, h - 10, 64, Palette::boardPanel);
    canvas.roundedRect(18, 18, w - 18, h - 22, 52,
                       Fill::vertical(Palette::boardCellShade, Palette::boardCell, 18, h - 22));
    // Fading the finished stack keeps the layers from showing through each other, as they would if
    // each were translucent by itself.
    canvas.fade(0.75f);
    return canvas;
}

}  // namespace game::art
