#include <game/art/Palette.hpp>
#include <game/art/UiArt.hpp>

namespace game::art {

using engine::Color;

namespace {

constexpr Color kWhite{1, 1, 1, 1};

}  // namespace

Canvas drawCard() {
    return drawCard(860, 980);
}

Canvas drawCard(float width, float height) {
    // Half the reference size: the face is plain white, so its edge survives the scaling.
    constexpr float margin = 12, radius = 30;
    const float w = width / 2, h = height / 2;
    Canvas canvas(static_cast<int>(w), static_cast<int>(h));
    canvas.roundedRect(margin, margin + 4, w - margin, h - margin + 4, radius,
                       Palette::shadow.withAlpha(0.3f), 8);
    canvas.roundedRect(margin, margin + 3, w - margin, h - margin, radius, Palette::buttonLip);
    canvas.roundedRect(margin, margin, w - margin, h - margin - 3, radius, kWhite);
    return canvas;
}

Canvas drawButton() {
    return drawButton(420, 140);
}

Canvas drawButton(float w, float h) {
    Canvas canvas(static_cast<int>(w), static_cast<int>(h));
    const float radius = (h - 16) / 2;
    canvas.roundedRect(2, 12, w - 2, h - 2, radius, Palette::buttonLip);
    canvas.roundedRect(2, 2, w - 2, h - 12, radius, kWhite);
    return canvas;
}

Canvas drawRoundButton() {
    constexpr float size = 150;
    Canvas canvas(static_cast<int>(size), static_cast<int>(size));
    canvas.circle(size / 2, size / 2 + 4, size / 2 - 3, Palette::buttonLip);
    canvas.circle(size / 2, size / 2 - 2, size / 2 - 3, kWhite);
    return canvas;
}

Canvas drawTopBar() {
    constexpr float w = 1040, h = 170;
    Canvas canvas(static_cast<int>(w), static_cast<int>(h));
    canvas.roundedRect(12, 14, w - 12, h - 6, 56, Palette::shadow.withAlpha(0.22f), 7);
    canvas.roundedRect(12, 8, w - 12, h - 14, 56, kWhite);
    return canvas;
}

Canvas drawBadge() {
    constexpr float size = 64, c = size / 2;
    Canvas canvas(static_cast<int>(size), static_cast<int>(size));
    canvas.circle(c, c + 2, 29, Palette::shadow.withAlpha(0.3f), 2);
    canvas.circle(c, c, 29, kWhite);
    canvas.circle(c, c, 24,
                  Fill::vertical(Palette::lighter(Palette::badge, 0.15f),
                                 Palette::darker(Palette::badge, 0.9f), c - 24, c + 24));
    return canvas;
}

Canvas drawDimmer() {
    Canvas canvas(4, 4);
    canvas.roundedRect(0, 0, 4, 4, 0, kWhite);
    return canvas;
}

}  // namespace game::art
