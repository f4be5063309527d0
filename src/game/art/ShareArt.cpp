#include <game/art/DiceArt.hpp>
#include <game/art/LogoArt.hpp>
#include <game/art/Palette.hpp>
#include <game/art/ShareArt.hpp>
#include <game/board/TilePosition.hpp>

namespace game::art {

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
// The logo at this size of the start-up screens' logo, its centre this far down.
constexpr float kLogoSize = 0.56f;
constexpr float kLogoY = 133.0f;

}  // namespace

Canvas drawPromotionalPicture() {
    constexpr float size = kPromotionalPictureSize;
    constexpr int pixels = static_cast<int>(kPromotionalPictureSize);
    Canvas canvas(pixels, pixels);
    canvas.verticalGradient(Palette::backgroundTop, Palette::backgroundBottom);
    canvas.circle(size * 0.12f, size * 0.1f, size * 0.22f, Palette::goldLight.withAlpha(0.35f), 40);
    canvas.circle(size * 0.92f, size * 0.95f, size * 0.25f, Palette::accent.withAlpha(0.18f), 50);

    drawLogo(canvas, {size / 2, kLogoY}, kLogoSize);

    // The board: a rounded panel of cells, as many a side as the board's, with the game's dice
    // on it.
    constexpr float board = kPromotionalBoardSize, top = kPromotionalBoardTop;
    constexpr float cell = board / kBoardSize, left = (size - board) / 2;
    canvas.roundedRect(left - 18, top - 10, left + board + 18, top + board + 26, 40,
                       Palette::shadow, 14);
    canvas.roundedRect(left - 20, top - 20, left + board + 20, top + board + 20, 40,
                       Palette::boardPanel);
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const float x = left + cell * static_cast<float>(column) + 6;
            const float y = top + cell * static_cast<float>(row) + 6;
            canvas.roundedRect(x, y, x + cell - 12, y + cell - 12, 18, Palette::boardCell);
        }
    }
    // A die's picture is its face with the soft shadow around it.
    constexpr int diePixels = static_cast<int>(cell * kPromotionalDieFill);
    for (const PlacedDie& die : kPromotionalDice) {
        const float x = left + cell * (static_cast<float>(die.column) + 0.5f);
        const float y = top + cell * (static_cast<float>(die.row) + 0.5f);
        canvas.picture(drawDiceFace(die.value, diePixels), {x, y},
                       glm::vec2(static_cast<float>(diePixels)));
    }
    return canvas;
}

Canvas drawToastCap(bool left, float scale) {
    constexpr float height = 120;
    Canvas canvas({height / 2, height}, scale);
    // The disc's centre lies on the inner edge, x = 60 for the left cap and 0 for the right. Half
    // of the disc falls on the canvas, and its cut side has the full height of 120, flush with the
    // strip.
    canvas.circle(left ? height / 2 : 0, height / 2, height / 2, kWhite);
    return canvas;
}

}  // namespace game::art
