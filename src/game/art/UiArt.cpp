/*
 * Paints the interface's pieces, each on a canvas of its own, from back to front: shadow or lip
 * first, then the face over it, so the order of the calls matters. Coordinates are design pixels,
 * and `scale` goes to the canvas alone.
 */
#include <game/art/Palette.hpp>
#include <game/art/UiArt.hpp>

namespace game::art {

using engine::Color;

namespace {

constexpr Color kWhite{1, 1, 1, 1};

}  // namespace

Canvas drawCard(float w, float h, float scale) {
    constexpr float margin = 24, radius = 60;
    Canvas canvas({w, h}, scale);
    canvas.roundedRect(margin, margin + 8, w - margin, h - margin + 8, radius,
                       Palette::shadow.withAlpha(0.3f), 16);
    canvas.roundedRect(margin, margin + 6, w - margin, h - margin, radius, Palette::surfaceLip);
    // With h = 400 the face spans 24 to 370, the lip 30 to 376 and the shadow 32 to 384, so 6
    // pixels of lip show below the face.
    canvas.roundedRect(margin, margin, w - margin, h - margin - 6, radius, Palette::surface);
    return canvas;
}

Canvas drawButton(float w, float h, float scale) {
    Canvas canvas({w, h}, scale);
    // One less than half the height of the shapes, h - 14, which makes the ends nearly round.
    const float radius = (h - 16) / 2;
    canvas.roundedRect(2, 12, w - 2, h - 2, radius, Palette::buttonLip);
    canvas.roundedRect(2, 2, w - 2, h - 12, radius, kWhite);
    return canvas;
}

Canvas drawRoundButton(float scale) {
    constexpr float size = kRoundButtonDesign.x;
    Canvas canvas(kRoundButtonDesign, scale);
    // Same radius as the face but 6 lower, which leaves a crescent at the bottom.
    canvas.circle(size / 2, size / 2 + 4, size / 2 - 3, Palette::buttonLip);
    canvas.circle(size / 2, size / 2 - 2, size / 2 - 3, kWhite);
    return canvas;
}

Canvas drawSwitch(bool on, float scale) {
    constexpr float w = kSwitchDesign.x, h = kSwitchDesign.y, r = h / 2 - 4;
    Canvas canvas(kSwitchDesign, scale);
    canvas.roundedRect(4, 4, w - 4, h - 4, r, on ? kWhite : kWhite.withAlpha(0.38f));
    // The knob shares its centre with the track's round end: x is 86 when on, 34 when off.
    const float x = on ? w - 4 - r : 4 + r;
    canvas.circle(x, h / 2, r - 6, on ? Palette::accent : kWhite);
    return canvas;
}

Canvas drawDotTrack(float scale) {
    constexpr float w = kDotTrackDesign.x, h = kDotTrackDesign.y;
    Canvas canvas(kDotTrackDesign, scale);
    canvas.roundedRect(2, 2, w - 2, h - 2, h / 2 - 2, kWhite);
    return canvas;
}

Canvas drawTopBar(float scale) {
    constexpr float w = kTopBarDesign.x, h = kTopBarDesign.y;
    Canvas canvas(kTopBarDesign, scale);
    canvas.roundedRect(12, 14, w - 12, h - 6, 56, Palette::shadow.withAlpha(0.22f), 7);
    canvas.roundedRect(12, 8, w - 12, h - 14, 56, kWhite);
    return canvas;
}

Canvas drawBadge(float scale) {
    constexpr float c = kBadgeDesign.x / 2;
    Canvas canvas(kBadgeDesign, scale);
    canvas.circle(c, c + 2, 29, Palette::shadow.withAlpha(0.3f), 2);
    canvas.circle(c, c, 29, kWhite);
    // Radius 24 on 29 leaves a rim of 5, and the gradient runs exactly over this disc's height.
    canvas.circle(c, c, 24,
                  Fill::vertical(Palette::lighter(Palette::badge, 0.15f),
                                 Palette::darker(Palette::badge, 0.9f), c - 24, c + 24));
    return canvas;
}

// One flat colour needs no detail, hence no scale.
Canvas drawDimmer() {
    Canvas canvas(4, 4);
    canvas.roundedRect(0, 0, 4, 4, 0, kWhite);
    return canvas;
}

}  // namespace game::art
