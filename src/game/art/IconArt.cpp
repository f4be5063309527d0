/*
 * Paints each icon of the interface from a few simple shapes, all placed in the units of one
 * 128-unit square with y pointing down. drawIcon makes the canvas and passes it to the helper for
 * the chosen icon; the helpers keep no state and only add to that canvas. Shapes are laid from
 * back to front, and an eraser fill cuts into what is already there, so the order of calls within
 * a helper is part of the drawing.
 */
#include <array>
#include <cmath>
#include <numbers>

#include <game/art/DiceArt.hpp>
#include <game/art/IconArt.hpp>
#include <game/art/Palette.hpp>

namespace game::art {

namespace {

using engine::Color;

// Icons are designed on a 128-pixel square and keep a few pixels clear at the border.
constexpr float kSize = kIconDesign.x;
// Not taken from the palette, so the white pictograms come out the same in the light and the dark
// set.
constexpr Color kWhite{1, 1, 1, 1};

// Stays within x 14 to 66, which leaves the right side free for the waves or the cross. The cone
// overlaps the box and the bar by 6 units each, so no seam shows between them.
void speaker(Canvas& canvas) {
    canvas.roundedRect(14, 48, 38, 80, 5, kWhite);
    const glm::vec2 cone[4] = {{32, 50}, {62, 26}, {62, 102}, {32, 78}};
    canvas.polygon(cone, kWhite);
    canvas.roundedRect(56, 24, 66, 104, 5, kWhite);
}

void drawPause(Canvas& canvas) {
    canvas.roundedRect(32, 24, 54, 104, 8, kWhite);
    canvas.roundedRect(74, 24, 96, 104, 8, kWhite);
}

void drawPlay(Canvas& canvas) {
    const glm::vec2 triangle[3] = {{40, 24}, {104, 64}, {40, 104}};
    canvas.polygon(triangle, kWhite);
}

void drawRestart(Canvas& canvas) {
    canvas.curvedArrow(64, 66, 38, 15, 130, -170, 19, kWhite);
}

void drawSoundOn(Canvas& canvas) {
    speaker(canvas);
    // Both waves share one centre; radii 20 apart and a thickness of 10 leave a gap of 10 between
    // them.
    canvas.arc(66, 64, 22, 10, -45, 45, kWhite);
    canvas.arc(66, 64, 42, 10, -48, 48, kWhite);
}

void drawSoundOff(Canvas& canvas) {
    speaker(canvas);
    canvas.line({80, 48}, {112, 80}, 11, kWhite);
    canvas.line({112, 48}, {80, 80}, 11, kWhite);
}

void drawHammer(Canvas& canvas) {
    // The handle rises to the upper right; the head lies across it with a broad striking end.
    canvas.line({26, 108}, {74, 60}, 16, kWhite);
    canvas.box({76, 50}, {36, 13}, -45, kWhite);
    // Positive degrees turn counter-clockwise, so -45 runs down to the right, square to the
    // handle. The step of (18, 18) from the head's centre stays on that axis.
    canvas.box({94, 68}, {13, 19}, -45, kWhite);
}

// The bar comes last because the eraser that hollows the grip reaches y 32, below the bar's top at
// 28, and would notch it. kTrashLidHinge is set by hand to the bar's lower left end (y 40), so
// moving the bar means changing it too.
void drawTrashLid(Canvas& canvas) {
    canvas.roundedRect(50, 14, 78, 32, 6, kWhite);
    canvas.roundedRect(57, 20, 71, 32, 2, Fill::eraser());
    canvas.roundedRect(20, 28, 108, 40, 5, kWhite);
}

void drawTrashCan(Canvas& canvas) {
    // The top at y 46 leaves 6 units under the lid, whose bar ends at 40.
    const glm::vec2 bin[4] = {{28, 46}, {100, 46}, {94, 112}, {34, 112}};
    canvas.polygon(bin, kWhite);
    for (const float x : {50.0f, 64.0f, 78.0f}) {
        canvas.line({x, 58}, {x, 98}, 7, Fill::eraser());
    }
}

void drawStore(Canvas& canvas) {
    canvas.arc(64, 50, 22, 10, 0, 180, kWhite);
    canvas.roundedRect(20, 44, 108, 112, 12, kWhite);
    // The holes sit under the handle's ends, at 64 - 22 and 64 + 22, and have to be cut after the
    // bag is filled.
    canvas.circle(42, 60, 5, Fill::eraser());
    canvas.circle(86, 60, 5, Fill::eraser());
}

void drawHome(Canvas& canvas) {
    canvas.roundedRect(84, 22, 98, 52, 2, kWhite);
    const glm::vec2 roof[3] = {{64, 12}, {118, 60}, {10, 60}};
    canvas.polygon(roof, kWhite);
    // Starts 6 units above the roof's base, so that walls and roof join without a gap.
    canvas.roundedRect(26, 54, 102, 112, 6, kWhite);
    canvas.roundedRect(53, 78, 75, 112, 4, Fill::eraser());
}

void drawShare(Canvas& canvas) {
    canvas.line({38, 64}, {90, 34}, 9, kWhite);
    canvas.line({38, 64}, {90, 94}, 9, kWhite);
    canvas.circle(90, 32, 17, kWhite);
    canvas.circle(36, 64, 17, kWhite);
    canvas.circle(90, 96, 17, kWhite);
}

void drawCoin(Canvas& canvas) {
    constexpr float c = kSize / 2.0f;
    // A darker disc 3 units lower shows as a thin edge under the coin.
    canvas.circle(c, c + 3, 56, Palette::darker(Palette::goldDark, 0.85f));
    canvas.circle(c, c, 56, Palette::goldDark);
    canvas.circle(c, c, 48, Fill::vertical(Palette::goldLight, Palette::gold, c - 48, c + 48));
    canvas.ring(c, c, 38, 4, Palette::goldDark.withAlpha(0.45f));
    std::array<glm::vec2, 10> star;
    for (std::size_t i = 0; i < star.size(); ++i) {
        // Ten corners 36 degrees apart, starting at the top, alternate between the outer and inner
        // radius. Corner 0 is at 90 degrees, giving (64, 66 - 26) = (64, 40); the sine is
        // subtracted because y points down.
        const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5.0f);
        const float r = i % 2 == 0 ? 26.0f : 11.0f;
        star[i] = {c + r * std::cos(a), c + 2 - r * std::sin(a)};
    }
    canvas.polygon(star, Palette::goldDark.withAlpha(0.75f));
    canvas.arc(c, c, 42, 6, 105, 160, Color{1, 1, 1, 0.6f});
}

void drawCup(Canvas& canvas) {
    const Color rim = Palette::goldDark;
    // The gradient is tied to the canvas' y from 16 to 92, not to a shape, so the overlapping
    // parts of the bowl blend into one.
    const Fill body = Fill::vertical(Palette::goldLight, Palette::gold, 16, 92);
    // The handles go first, so that the bowl covers their inner halves.
    canvas.ring(28, 42, 16, 8, rim);
    canvas.ring(100, 42, 16, 8, rim);
    canvas.roundedRect(28, 16, 100, 52, 4, body);
    canvas.circle(64, 50, 36, body);
    canvas.roundedRect(28, 16, 100, 50, 4, body);
    canvas.roundedRect(56, 80, 72, 100, 3, rim);
    canvas.roundedRect(38, 98, 90, 114, 5, Fill::vertical(Palette::gold, rim, 98, 114));
    canvas.roundedRect(26, 12, 102, 22, 5, Palette::lighter(Palette::gold, 0.25f));
    canvas.line({44, 32}, {46, 60}, 7, Color{1, 1, 1, 0.55f});
}

void drawGear(Canvas& canvas) {
    constexpr float c = kSize / 2.0f;
    for (int tooth = 0; tooth < 8; ++tooth) {
        // The half step of 22.5 degrees puts a gap, not a tooth, at the top. Each box is also
        // turned by its own angle to point outwards: tooth 0 lies at about (103, 48).
        const float degrees = 22.5f + 45.0f * static_cast<float>(tooth);
        const float a = degrees * std::numbers::pi_v<float> / 180.0f;
        canvas.box({c + 42 * std::cos(a), c - 42 * std::sin(a)}, {12, 10}, degrees, kWhite);
    }
    // Covers the inner ends of the teeth; the hole is cut after it, or the disc would fill it
    // again.
    canvas.circle(c, c, 40, kWhite);
    canvas.circle(c, c, 16, Fill::eraser());
}

void drawMail(Canvas& canvas) {
    canvas.roundedRect(14, 30, 114, 98, 10, kWhite);
    // The two cuts meet at (64, 72) as the flap's fold and start 12 units inside the sides, so the
    // envelope's outline stays closed.
    canvas.line({26, 44}, {64, 72}, 8, Fill::eraser());
    canvas.line({64, 72}, {102, 44}, 8, Fill::eraser());
}

// A speech bubble with three dots: a message to the people behind the game.
void drawChat(Canvas& canvas) {
    canvas.roundedRect(14, 22, 114, 90, 22, kWhite);
    // The tail's upper corners lie inside the bubble, which ends at y 90, so the two merge.
    const std::array<glm::vec2, 3> tail{glm::vec2{34, 84}, glm::vec2{62, 84}, glm::vec2{28, 112}};
    canvas.polygon(tail, kWhite);
    for (const float x : {40.0f, 64.0f, 88.0f}) {
        canvas.circle(x, 56, 8, Fill::eraser());
    }
}

void drawStar(Canvas& canvas) {
    constexpr float c = kSize / 2.0f;
    std::array<glm::vec2, 10> star;
    for (std::size_t i = 0; i < star.size(); ++i) {
        const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5.0f);
        const float r = i % 2 == 0 ? 56.0f : 24.0f;
        // A five-pointed star reaches 56 above its centre but only about 45 below, so the centre
        // is lowered by 6: it then spans about y 14 to 115, nearly even margins.
        star[i] = {c + r * std::cos(a), c + 6 - r * std::sin(a)};
    }
    canvas.polygon(star, kWhite);
}

// Four tiles, as a shelf of games.
void drawMoreGames(Canvas& canvas) {
    // Tiles of 40 at 18 and 70 leave a gap of 12 between them and 18 at each border.
    for (const float x : {18.0f, 70.0f}) {
        for (const float y : {18.0f, 70.0f}) {
            canvas.roundedRect(x, y, x + 40, y + 40, 10, kWhite);
        }
    }
}

// A calendar page with its two rings and one day marked.
void drawDaily(Canvas& canvas) {
    canvas.roundedRect(16, 26, 112, 114, 14, kWhite);
    canvas.roundedRect(28, 54, 100, 102, 6, Fill::eraser());
    // Slots 3 units wider than the rings on each side are cut first, so that the white rings stand
    // clear of the white page.
    canvas.roundedRect(36, 14, 50, 40, 5, Fill::eraser());
    canvas.roundedRect(78, 14, 92, 40, 5, Fill::eraser());
    canvas.roundedRect(39, 16, 47, 38, 4, kWhite);
    canvas.roundedRect(81, 16, 89, 38, 4, kWhite);
    canvas.roundedRect(40, 64, 62, 86, 4, kWhite);
}

void drawClose(Canvas& canvas) {
    canvas.line({36, 36}, {92, 92}, 16, kWhite);
    canvas.line({92, 36}, {36, 92}, 16, kWhite);
}

}  // namespace

// `scale` goes to the canvas alone, and the helpers' coordinates are the same at each size. The
// switch has no default: an Icon without a case would return a canvas with nothing drawn on it.
Canvas drawIcon(Icon icon, float scale) {
    Canvas canvas(kIconDesign, scale);
    switch (icon) {
        case Icon::pause:
            drawPause(canvas);
            break;
        case Icon::play:
            drawPlay(canvas);
            break;
        case Icon::restart:
            drawRestart(canvas);
            break;
        case Icon::soundOn:
            drawSoundOn(canvas);
            break;
        case Icon::soundOff:
            drawSoundOff(canvas);
            break;
        case Icon::hammer:
            drawHammer(canvas);
            break;
        case Icon::trash:
            // Both parts keep their places on the square, so the separate lid and can pictures
            // laid over each other line up as this icon does.
            drawTrashLid(canvas);
            drawTrashCan(canvas);
            break;
        case Icon::trashCan:
            drawTrashCan(canvas);
            break;
        case Icon::trashLid:
            drawTrashLid(canvas);
            break;
        case Icon::store:
            drawStore(canvas);
            break;
        case Icon::home:
            drawHome(canvas);
            break;
        case Icon::share:
            drawShare(canvas);
            break;
        case Icon::coin:
            drawCoin(canvas);
            break;
        case Icon::cup:
            drawCup(canvas);
            break;
        case Icon::bomb:
            // Placed low and to the left to leave room for the fuse and spark, which reach about
            // 1.7 * 40 = 68 units up to the right.
            drawBomb(canvas, 54, 76, 40);
            break;
        case Icon::gear:
            drawGear(canvas);
            break;
        case Icon::mail:
            drawMail(canvas);
            break;
        case Icon::chat:
            drawChat(canvas);
            break;
        case Icon::star:
            drawStar(canvas);
            break;
        case Icon::moreGames:
            drawMoreGames(canvas);
            break;
        case Icon::daily:
            drawDaily(canvas);
            break;
        case Icon::close:
            drawClose(canvas);
            break;
    }
    return canvas;
}

}  // namespace game::art
