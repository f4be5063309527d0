// The game's colours: the warm light background, the board, the dice by value, gold and the
// accents of the icons and effects.
#pragma once

#include <array>

#include <engine/math/Color.hpp>

namespace game::art::Palette {

using engine::Color;

// The colour with its red, green and blue scaled by `factor` (< 1 darkens).
constexpr Color darker(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}
// The colour moved the fraction `t` of the way to white.
constexpr Color lighter(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

inline constexpr Color background = Color::rgb(247, 240, 229);
inline constexpr Color backgroundTop = Color::rgb(250, 245, 236);
inline constexpr Color backgroundBottom = Color::rgb(240, 228, 211);
inline constexpr Color boardPanel = Color::rgb(222, 205, 182);
inline constexpr Color boardCell = Color::rgb(238, 227, 211);
inline constexpr Color boardCellShade = Color::rgb(230, 216, 197);
inline constexpr Color shadow = Color::rgb(120, 90, 60, 0.28f);
// The dim of the tool modes: over the world while the bomb is over the board, and around the
// board (the board mask under the lifted dice) while hammer mode is on.
inline constexpr Color toolDim = Color::rgb(40, 28, 20, 0.55f);

// Die bodies by value - 1: coral, amber, green, sky blue, violet, pink, near-black, and the
// bomb's crimson.
inline constexpr std::array<Color, 8> diceBody = {
    Color::rgb(255, 112, 94), Color::rgb(255, 180, 34),  Color::rgb(72, 194, 98),
    Color::rgb(56, 166, 238), Color::rgb(146, 100, 228), Color::rgb(246, 96, 170),
    Color::rgb(50, 47, 62),   Color::rgb(212, 50, 62),
};
inline constexpr Color pip = Color::rgb(255, 255, 255);
inline constexpr Color pipShade = Color::rgb(236, 234, 242);

inline constexpr Color goldLight = Color::rgb(255, 228, 128);
inline constexpr Color gold = Color::rgb(252, 190, 46);
inline constexpr Color goldDark = Color::rgb(214, 136, 22);

inline constexpr Color bombLight = Color::rgb(92, 92, 110);
inline constexpr Color bombDark = Color::rgb(30, 30, 40);
inline constexpr Color fuse = Color::rgb(196, 154, 104);
inline constexpr Color spark = Color::rgb(255, 196, 58);

inline constexpr Color warmGlow = Color::rgb(255, 170, 70);
inline constexpr Color badge = Color::rgb(236, 66, 66);
inline constexpr Color buttonLip = Color::rgb(205, 205, 212);

// Texts on the light background and on cards, and the accent of buttons.
inline constexpr Color textStrong = Color::rgb(92, 64, 44);
inline constexpr Color textSoft = Color::rgb(150, 118, 90);
inline constexpr Color accent = Color::rgb(255, 140, 66);

}  // namespace game::art::Palette
