/*
 * Draws the faces of the dice and the bomb onto a Canvas. Sizes are given for a 256-pixel face and
 * multiplied by s, so one set of numbers serves other resolutions. A face is painted from back to
 * front and then gets either pips, placed by pipLayout, or the bomb. y grows downwards, so angles
 * that run counter-clockwise take a minus on the sine.
 */
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/vec2.hpp>

#include <game/art/DiceArt.hpp>
#include <game/art/Palette.hpp>

namespace game::art {

namespace {

using engine::Color;

// Pip centres on a 256-pixel face, relative to the face's centre.
std::vector<glm::vec2> pipLayout(int value) {
    // Outer pips sit 62 from the centre on both axes, so in the 6 the rows are 62 apart and pips
    // of radius 25 leave 12 between them.
    constexpr float d = 62.0f;
    switch (value) {
        case 1:
            return {{0, 0}};
        case 2:
            return {{d, -d}, {-d, d}};
        case 3:
            return {{d, -d}, {0, 0}, {-d, d}};
        case 4:
            return {{-d, -d}, {d, -d}, {-d, d}, {d, d}};
        case 5:
            return {{-d, -d}, {d, -d}, {0, 0}, {-d, d}, {d, d}};
        case 6:
            return {{-d, -d}, {d, -d}, {-d, 0}, {d, 0}, {-d, d}, {d, d}};
        default: {
            // A ring of six around a centre pip: unlike any face of an ordinary die.
            std::vector<glm::vec2> ring{{0, 0}};
            for (int i = 0; i < 6; ++i) {
                // i = 0 gives 90 degrees, the top of the ring, and each step adds 60. Neighbours
                // are as far apart as the ring's radius, 68, which leaves 26 between pips of
                // radius 21.
                const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 3.0f);
                ring.push_back({68.0f * std::cos(a), -68.0f * std::sin(a)});
            }
            return ring;
        }
    }
}

void drawPips(Canvas& canvas, int value, float s, glm::vec2 centre, Color body) {
    const bool gold = value == 7;
    const float radius = (gold ? 21.0f : 25.0f) * s;
    const Color drop = Palette::darker(body, 0.55f).withAlpha(gold ? 0.8f : 0.45f);
    for (const glm::vec2& offset : pipLayout(value)) {
        const glm::vec2 p = centre + offset * s;
        canvas.circle(p.x, p.y + 3.0f * s, radius, drop, 1.5f * s);
        // The gradient runs between absolute canvas heights, so it is made anew for each pip.
        const Fill face =
            gold ? Fill::vertical(Palette::goldLight, Palette::gold, p.y - radius, p.y + radius)
                 : Fill::vertical(Palette::pip, Palette::pipShade, p.y - radius, p.y + radius);
        canvas.circle(p.x, p.y, radius, face);
    }
}

}  // namespace

void drawBomb(Canvas& canvas, float cx, float cy, float r) {
    const float a = 50.0f * std::numbers::pi_v<float> / 180.0f;
    const glm::vec2 up(std::cos(a), -std::sin(a));
    const glm::vec2 neck = glm::vec2(cx, cy) + up * (r * 0.98f);
    const glm::vec2 tip = neck + up * (r * 0.16f);
    // The fuse curls from the neck up and over to the right.
    const float bendRadius = r * 0.55f;
    // Centred bendRadius to the right of the tip, the arc has its 180-degree end exactly on the
    // tip; the other end, at 75 degrees, lies just past the top and carries the spark.
    const glm::vec2 bend(tip.x + bendRadius, tip.y);
    canvas.arc(bend.x, bend.y, bendRadius, r * 0.12f, 75.0f, 180.0f, Palette::fuse);
    const float e = 75.0f * std::numbers::pi_v<float> / 180.0f;
    const glm::vec2 sparkAt = bend + bendRadius * glm::vec2(std::cos(e), -std::sin(e));

    canvas.circle(cx, cy, r, Fill::vertical(Palette::bombLight, Palette::bombDark, cy - r, cy + r));
    canvas.box(neck, {r * 0.3f, r * 0.2f}, 50.0f,
               Fill::vertical(Palette::bombLight, Palette::darker(Palette::bombLight, 0.7f),
                              neck.y - r * 0.3f, neck.y + r * 0.3f));
    canvas.ellipse(cx - r * 0.36f, cy - r * 0.4f, r * 0.26f, r * 0.16f, Color{1, 1, 1, 0.45f},
                   r * 0.04f);
    canvas.circle(cx - r * 0.62f, cy - r * 0.08f, r * 0.07f, Color{1, 1, 1, 0.35f});

    canvas.circle(sparkAt.x, sparkAt.y, r * 0.34f, Palette::spark.withAlpha(0.45f), r * 0.14f);
    std::array<glm::vec2, 16> star;
    for (std::size_t i = 0; i < star.size(); ++i) {
        // Sixteen corners 22.5 degrees apart alternate between long and short reach, which makes
        // eight rays; 0.2 radians tilts them off the axes.
        const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / 8.0f + 0.2f;
        const float reach = (i % 2 == 0 ? 0.36f : 0.13f) * r;
        star[i] = sparkAt + reach * glm::vec2(std::cos(angle), -std::sin(angle));
    }
    canvas.polygon(star, Palette::spark);
    canvas.circle(sparkAt.x, sparkAt.y, r * 0.1f, Palette::lighter(Palette::spark, 0.8f));
}

Canvas drawDiceFace(int value, int pixels) {
    const float s = static_cast<float>(pixels) / 256.0f;
    // An unchecked index into eight colours, so value has to be 1 to 8.
    const Color body = Palette::diceBody[static_cast<std::size_t>(value - 1)];
    Canvas canvas(pixels, pixels);
    // Drop shadow, the darker side seen below the top face, the top face, and its gloss. The
    // first two show only under the top face: their upper halves are left out.
    canvas.roundedRect(14 * s, 120 * s, 242 * s, 250 * s, 54 * s, Palette::shadow.withAlpha(0.32f),
                       5 * s);
    canvas.roundedRect(8 * s, 120 * s, 248 * s, 246 * s, 52 * s, Palette::darker(body, 0.72f));
    canvas.roundedRect(8 * s, 8 * s, 248 * s, 234 * s, 52 * s,
                       Fill::vertical(Palette::lighter(body, 0.14f), body, 8 * s, 234 * s));
    canvas.roundedRect(24 * s, 15 * s, 232 * s, 112 * s, 42 * s,
                       Fill::vertical(Color{1, 1, 1, 0.26f}, Color{1, 1, 1, 0.0f}, 15 * s, 112 * s),
                       3 * s);
    // The middle of the top face, (8 + 234) / 2 = 121, not of the canvas at 128, because 12 rows
    // of the side show below it.
    const glm::vec2 centre(128 * s, 121 * s);
    if (value == kDiceFaceCount) {
        canvas.circle(centre.x, centre.y, 88 * s, Color{1, 1, 1, 0.14f}, 2 * s);
        // Shifted left and down, since fuse and spark reach up and right: at s = 1 the bomb's
        // centre is (114, 139) and the spark's near (194, 60).
        drawBomb(canvas, centre.x - 14 * s, centre.y + 18 * s, 56 * s);
    } else {
        drawPips(canvas, value, s, centre, body);
    }
    return canvas;
}

}  // namespace game::art
