// The logo: the row of dice 1 to 5 in a gentle wave over the wordmark. One layout for every place
// the logo shows: the start-up screens place sprites by it, and the shared picture and the logo
// movie's pictures are drawn by it, so that all of them show one logo with the game's own dice.
// Lengths are reference pixels of the 1080 x 1920 layout.
#pragma once

#include <array>

#include <glm/vec2.hpp>

#include <game/art/Canvas.hpp>

namespace game::art {

inline constexpr int kLogoDice = 5;
// A die's picture (its soft shadow included), as the start-up screens draw it.
inline constexpr float kLogoDieSize = 144.0f;
// The logo's centre on the start-up screens: this far above the middle of the layout.
inline constexpr float kLogoAboveMiddle = 170.0f;
// The wordmark's centre from the logo's centre (y up).
inline constexpr glm::vec2 kLogoWordmarkCentre{0.0f, -92.0f};
// A box centred on the logo's centre that holds all of the logo at rest, shadows included.
inline constexpr glm::vec2 kLogoBox{920.0f, 420.0f};

// The centre of die `index` (0 to 4, showing index + 1) from the logo's centre (y up).
constexpr glm::vec2 logoDieCentre(int index) {
    constexpr float spacing = 156.0f, rowY = 110.0f, wave = 16.0f;
    return {(static_cast<float>(index) - (kLogoDice - 1) / 2.0f) * spacing,
            rowY + (index % 2 == 0 ? -wave : wave)};
}

// How a die of the logo is moved from its place: raised (y up), turned counter-clockwise, and
// stretched about its centre.
struct LogoDiePose {
    glm::vec2 offset{0.0f, 0.0f};
    float degrees = 0.0f;
    glm::vec2 stretch{1.0f, 1.0f};
};

// The logo in motion: each die's pose and the wordmark's size; the default is the logo at rest.
struct LogoPose {
    std::array<LogoDiePose, kLogoDice> dice{};
    float wordmarkSize = 1.0f;
};

// The logo over what `canvas` shows, its centre at `centre` (design pixels of the canvas), drawn
// `size` times as large as on the reference layout.
void drawLogo(Canvas& canvas, glm::vec2 centre, float size, const LogoPose& pose = {});

}  // namespace game::art
