// The game's colours: the background, the board, the dice by value, gold, the cards and the texts
// on them, in a light and a dark set. The set in use is chosen once at start-up (use()), before
// the art is painted and the scenes are built, which copy the colours they need; the light set
// until then. The dice, gold, the bomb and the accent are the same in both sets.
#pragma once

#include <array>

#include <engine/math/Color.hpp>
#include <engine/platform/ColorScheme.hpp>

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

// One set of the game's colours. Texts keep a contrast of at least 4.5:1 to what they are drawn
// on: textStrong and textSoft on the background, the top bar, cards, the store's window and the
// board's cells; white on the accent, on `secondary` and on the badge; toastText on its toast.
struct Set {
    Color background;
    Color backgroundTop;
    Color backgroundBottom;
    Color boardPanel;
    Color boardCell;
    Color boardCellShade;
    Color shadow;
    // The dim of the tool modes: over the world while the bomb is over the board, and around the
    // board (the board mask under the lifted dice) while hammer mode is on.
    Color toolDim;

    // Die bodies by value - 1: coral, amber, green, sky blue, violet, pink, near-black, and the
    // bomb's crimson.
    std::array<Color, 8> diceBody;
    Color pip;
    Color pipShade;

    Color goldLight;
    Color gold;
    Color goldDark;

    Color bombLight;
    Color bombDark;
    Color fuse;
    Color spark;

    Color warmGlow;
    Color badge;
    // The lip under a pill button's face (the pills are painted white and tinted).
    Color buttonLip;

    // Texts, and the accent of buttons and highlights (white labels and icons stand on it).
    Color textStrong;
    Color textSoft;
    Color accent;
    // The fill of the quieter buttons (close), under white labels and icons.
    Color secondary;
    // A screen's actions beside its main one: a pale face, with the icon in quietIcon and the
    // label in textStrong.
    Color quietFace;
    Color quietIcon;

    // The face of cards, popups and the ad banner, and the lip under it.
    Color surface;
    Color surfaceLip;
    // The store's window, sunk into its card.
    Color inset;
    // The top bar's tint over the background.
    Color barTint;
    // The dimming layer under popups and under the ad cards.
    Color dim;
    Color adDim;
    // A toast's label and its text.
    Color toastBack;
    Color toastText;
};

inline constexpr Set kLight{
    .background = Color::rgb(247, 240, 229),
    .backgroundTop = Color::rgb(250, 245, 236),
    .backgroundBottom = Color::rgb(240, 228, 211),
    .boardPanel = Color::rgb(222, 205, 182),
    .boardCell = Color::rgb(238, 227, 211),
    .boardCellShade = Color::rgb(230, 216, 197),
    .shadow = Color::rgb(120, 90, 60, 0.28f),
    .toolDim = Color::rgb(40, 28, 20, 0.6f),
    .diceBody = {Color::rgb(255, 112, 94), Color::rgb(255, 180, 34), Color::rgb(72, 194, 98),
                 Color::rgb(56, 166, 238), Color::rgb(146, 100, 228), Color::rgb(246, 96, 170),
                 Color::rgb(50, 47, 62), Color::rgb(212, 50, 62)},
    .pip = Color::rgb(255, 255, 255),
    .pipShade = Color::rgb(236, 234, 242),
    .goldLight = Color::rgb(255, 228, 128),
    .gold = Color::rgb(252, 190, 46),
    .goldDark = Color::rgb(214, 136, 22),
    .bombLight = Color::rgb(92, 92, 110),
    .bombDark = Color::rgb(30, 30, 40),
    .fuse = Color::rgb(196, 154, 104),
    .spark = Color::rgb(255, 196, 58),
    .warmGlow = Color::rgb(255, 170, 70),
    .badge = Color::rgb(210, 48, 52),
    .buttonLip = Color::rgb(205, 205, 212),
    .textStrong = Color::rgb(92, 64, 44),
    .textSoft = Color::rgb(128, 96, 70),
    .accent = Color::rgb(208, 72, 8),
    .secondary = Color::rgb(128, 96, 70),
    .quietFace = lighter(Color::rgb(208, 72, 8), 0.8f),
    .quietIcon = darker(Color::rgb(208, 72, 8), 0.82f),
    .surface = Color::rgb(255, 255, 255),
    .surfaceLip = Color::rgb(205, 205, 212),
    .inset = lighter(Color::rgb(238, 227, 211), 0.35f),
    .barTint = Color::rgb(255, 252, 246, 0.85f),
    .dim = Color::rgb(40, 28, 20, 0.45f),
    .adDim = Color::rgb(30, 20, 14, 0.62f),
    .toastBack = Color::rgb(58, 42, 32, 0.9f),
    .toastText = Color::rgb(255, 255, 255),
};

// Warm charcoal in place of the cream, light texts, a lighter panel with darker cells under the
// dice, and a light toast.
inline constexpr Set kDark = [] {
    Set set = kLight;
    set.background = Color::rgb(38, 33, 29);
    set.backgroundTop = Color::rgb(42, 36, 32);
    set.backgroundBottom = Color::rgb(30, 26, 23);
    set.boardPanel = Color::rgb(72, 63, 56);
    set.boardCell = Color::rgb(54, 48, 43);
    set.boardCellShade = Color::rgb(44, 39, 35);
    set.shadow = Color::rgb(0, 0, 0, 0.45f);
    set.toolDim = Color::rgb(0, 0, 0, 0.55f);
    set.textStrong = Color::rgb(244, 235, 224);
    set.textSoft = Color::rgb(200, 184, 168);
    set.secondary = Color::rgb(104, 92, 82);
    set.quietFace = Color::rgb(84, 74, 66);
    set.quietIcon = lighter(set.accent, 0.5f);
    set.surface = Color::rgb(58, 51, 46);
    set.surfaceLip = Color::rgb(36, 32, 29);
    set.inset = Color::rgb(44, 39, 35);
    set.barTint = Color::rgb(60, 53, 48, 0.92f);
    set.dim = Color::rgb(0, 0, 0, 0.5f);
    set.adDim = Color::rgb(0, 0, 0, 0.66f);
    set.toastBack = Color::rgb(238, 230, 220, 0.95f);
    set.toastText = Color::rgb(44, 36, 30);
    return set;
}();

constexpr const Set& set(engine::ColorScheme scheme) {
    return scheme == engine::ColorScheme::dark ? kDark : kLight;
}

namespace detail {
// The set in use; the names below read it.
inline Set active = kLight;
}  // namespace detail

// Chooses the set in use. Colours already copied (into painted art, into components) keep the
// set they were copied from: call this before painting and building.
inline void use(engine::ColorScheme scheme) {
    detail::active = set(scheme);
}

// The colours of the set in use, by name.
inline const Color& background = detail::active.background;
inline const Color& backgroundTop = detail::active.backgroundTop;
inline const Color& backgroundBottom = detail::active.backgroundBottom;
inline const Color& boardPanel = detail::active.boardPanel;
inline const Color& boardCell = detail::active.boardCell;
inline const Color& boardCellShade = detail::active.boardCellShade;
inline const Color& shadow = detail::active.shadow;
inline const Color& toolDim = detail::active.toolDim;
inline const std::array<Color, 8>& diceBody = detail::active.diceBody;
inline const Color& pip = detail::active.pip;
inline const Color& pipShade = detail::active.pipShade;
inline const Color& goldLight = detail::active.goldLight;
inline const Color& gold = detail::active.gold;
inline const Color& goldDark = detail::active.goldDark;
inline const Color& bombLight = detail::active.bombLight;
inline const Color& bombDark = detail::active.bombDark;
inline const Color& fuse = detail::active.fuse;
inline const Color& spark = detail::active.spark;
inline const Color& warmGlow = detail::active.warmGlow;
inline const Color& badge = detail::active.badge;
inline const Color& buttonLip = detail::active.buttonLip;
inline const Color& textStrong = detail::active.textStrong;
inline const Color& textSoft = detail::active.textSoft;
inline const Color& accent = detail::active.accent;
inline const Color& secondary = detail::active.secondary;
inline const Color& quietFace = detail::active.quietFace;
inline const Color& quietIcon = detail::active.quietIcon;
inline const Color& surface = detail::active.surface;
inline const Color& surfaceLip = detail::active.surfaceLip;
inline const Color& inset = detail::active.inset;
inline const Color& barTint = detail::active.barTint;
inline const Color& dim = detail::active.dim;
inline const Color& adDim = detail::active.adDim;
inline const Color& toastBack = detail::active.toastBack;
inline const Color& toastText = detail::active.toastText;

}  // namespace game::art::Palette
