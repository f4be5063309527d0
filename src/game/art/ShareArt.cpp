#include <array>
#include <string_view>
#include <vector>

#include <game/art/Palette.hpp>
#include <game/art/ShareArt.hpp>
#include <game/board/TilePosition.hpp>

namespace game::art {

namespace {

constexpr int kPictureSize = 800;
constexpr engine::Color kWhite{1, 1, 1, 1};

// One stroke of a letter in a box one unit high (y down): a line, or an arc when radius > 0.
struct Stroke {
    glm::vec2 a{};
    glm::vec2 b{};
    float radius = 0;  // an arc about `a` from b.x to b.y degrees
};

struct Letter {
    char name;
    float width;
    std::vector<Stroke> strokes;
};

Stroke arc(glm::vec2 centre, float radius, float from, float to) {
    return {centre, {from, to}, radius};
}

// The letters of the game's name, drawn as strokes.
const std::vector<Letter>& letters() {
    static const std::vector<Letter> table = {
        {'Q', 0.8f, {arc({0.4f, 0.5f}, 0.4f, 0, 360), {{0.55f, 0.72f}, {0.85f, 1.02f}}}},
        {'U',
         0.7f,
         {{{0.05f, 0.0f}, {0.05f, 0.68f}},
          {{0.65f, 0.0f}, {0.65f, 0.68f}},
          arc({0.35f, 0.68f}, 0.3f, 180, 360)}},
        {'O', 0.8f, {arc({0.4f, 0.5f}, 0.4f, 0, 360)}},
        {'N',
         0.7f,
         {{{0.05f, 1.0f}, {0.05f, 0.0f}},
          {{0.05f, 0.0f}, {0.65f, 1.0f}},
          {{0.65f, 1.0f}, {0.65f, 0.0f}}}},
        {'T', 0.7f, {{{0.0f, 0.0f}, {0.7f, 0.0f}}, {{0.35f, 0.0f}, {0.35f, 1.0f}}}},
        {'E',
         0.6f,
         {{{0.05f, 0.0f}, {0.05f, 1.0f}},
          {{0.05f, 0.0f}, {0.6f, 0.0f}},
          {{0.05f, 0.5f}, {0.5f, 0.5f}},
          {{0.05f, 1.0f}, {0.6f, 1.0f}}}},
        {'R',
         0.65f,
         {{{0.05f, 1.0f}, {0.05f, 0.0f}},
          {{0.05f, 0.0f}, {0.35f, 0.0f}},
          arc({0.35f, 0.27f}, 0.27f, -90, 90),
          {{0.05f, 0.54f}, {0.35f, 0.54f}},
          {{0.3f, 0.54f}, {0.65f, 1.0f}}}},
        {'A',
         0.75f,
         {{{0.0f, 1.0f}, {0.375f, 0.0f}},
          {{0.375f, 0.0f}, {0.75f, 1.0f}},
          {{0.15f, 0.64f}, {0.6f, 0.64f}}}},
    };
    return table;
}

const Letter* letter(char name) {
    for (const Letter& entry : letters()) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

constexpr float kLetterGap = 0.28f;

float wordWidth(std::string_view word) {
    float width = 0;
    for (const char c : word) {
        if (const Letter* found = letter(c)) {
            width += found->width + kLetterGap;
        }
    }
    return width - kLetterGap;
}

// The word centred on x = centreX, its letters `height` pixels high from `top`.
void drawWord(Canvas& canvas, std::string_view word, float centreX, float top, float height,
              const Fill& fill) {
    const float thickness = 0.17f * height;
    float x = centreX - 0.5f * wordWidth(word) * height;
    for (const char c : word) {
        const Letter* found = letter(c);
        if (!found) {
            continue;
        }
        const auto at = [&](glm::vec2 p) {
            return glm::vec2(x + p.x * height, top + p.y * height);
        };
        for (const Stroke& stroke : found->strokes) {
            if (stroke.radius > 0) {
                const glm::vec2 centre = at(stroke.a);
                canvas.arc(centre.x, centre.y, stroke.radius * height, thickness, stroke.b.x,
                           stroke.b.y, fill);
            } else {
                canvas.line(at(stroke.a), at(stroke.b), thickness, fill);
            }
        }
        x += (found->width + kLetterGap) * height;
    }
}

// A die of `value` (1 to 7) with its top-left corner at (x, y), `size` pixels wide.
void drawDie(Canvas& canvas, float x, float y, float size, int value) {
    const engine::Color body = Palette::diceBody[static_cast<std::size_t>(value - 1)];
    const float radius = 0.2f * size;
    canvas.roundedRect(x + 2, y + 6, x + size + 2, y + size + 6, radius, Palette::shadow, 6);
    canvas.roundedRect(x, y, x + size, y + size, radius, Palette::darker(body, 0.82f));
    canvas.roundedRect(x, y, x + size, y + size - 0.06f * size, radius, body);
    // Pips on a 3 x 3 grid: which cells each value lights, row by row.
    static constexpr std::array<std::array<bool, 9>, 7> kPips = {{
        {0, 0, 0, 0, 1, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 0, 0, 0, 1},
        {1, 0, 0, 0, 1, 0, 0, 0, 1},
        {1, 0, 1, 0, 0, 0, 1, 0, 1},
        {1, 0, 1, 0, 1, 0, 1, 0, 1},
        {1, 0, 1, 1, 0, 1, 1, 0, 1},
        {1, 0, 1, 1, 1, 1, 1, 0, 1},
    }};
    const engine::Color pip = value == 7 ? Palette::gold : Palette::pip;
    for (int cell = 0; cell < 9; ++cell) {
        if (!kPips[static_cast<std::size_t>(value - 1)][static_cast<std::size_t>(cell)]) {
            continue;
        }
        const float cx = x + size * (0.25f + 0.25f * static_cast<float>(cell % 3));
        const float cy = y + size * (0.25f + 0.25f * static_cast<float>(cell / 3)) - 0.03f * size;
        canvas.circle(cx, cy, 0.085f * size, pip);
    }
}

}  // namespace

Canvas drawPromotionalPicture() {
    constexpr auto size = static_cast<float>(kPictureSize);
    Canvas canvas(kPictureSize, kPictureSize);
    canvas.verticalGradient(Palette::backgroundTop, Palette::backgroundBottom);
    canvas.circle(size * 0.12f, size * 0.1f, size * 0.22f, Palette::goldLight.withAlpha(0.35f), 40);
    canvas.circle(size * 0.92f, size * 0.95f, size * 0.25f, Palette::accent.withAlpha(0.18f), 50);

    drawWord(canvas, "QUONTERRA", size / 2 + 4, 80 + 6, 76, Palette::shadow);
    drawWord(canvas, "QUONTERRA", size / 2, 80, 76, Palette::accent);

    // The board: a rounded panel of cells, as many a side as the board's, a few dice on it, a group
    // of three about to merge.
    constexpr float board = 520, cell = board / kBoardSize, left = (size - board) / 2, top = 220;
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
    for (const PlacedDie& die : kPromotionalDice) {
        drawDie(canvas, left + cell * static_cast<float>(die.column) + 10,
                top + cell * static_cast<float>(die.row) + 10, cell - 20, die.value);
    }
    return canvas;
}

Canvas drawToastCap(bool left, float scale) {
    constexpr float height = 120;
    Canvas canvas({height / 2, height}, scale);
    canvas.circle(left ? height / 2 : 0, height / 2, height / 2, kWhite);
    return canvas;
}

}  // namespace game::art
