// The pictures of sharing and toasts: the promotional picture shared as share.png (the game's
// logo over its board with a few of its dice) and the two round ends of a toast's label.
#pragma once

#include <array>

#include <game/art/Canvas.hpp>

namespace game::art {

// A die on the promotional picture's board.
struct PlacedDie {
    int column, row, value;
};
// The promotional picture's dice: a board at rest, as play leaves one (no three equal dice
// joined, which would have merged).
inline constexpr std::array<PlacedDie, 10> kPromotionalDice{{{0, 0, 2},
                                                             {1, 1, 4},
                                                             {2, 1, 4},
                                                             {2, 2, 3},
                                                             {3, 2, 5},
                                                             {4, 0, 1},
                                                             {0, 3, 6},
                                                             {1, 4, 3},
                                                             {3, 4, 7},
                                                             {4, 3, 2}}};

// The picture's side, and its board's: a square of kBoardSize cells a side this far from the top,
// centred across. A die's picture is this much of a cell across.
inline constexpr float kPromotionalPictureSize = 800.0f;
inline constexpr float kPromotionalBoardSize = 470.0f;
inline constexpr float kPromotionalBoardTop = 262.0f;
inline constexpr float kPromotionalDieFill = 0.98f;

// The promotional picture, kPromotionalPictureSize square.
Canvas drawPromotionalPicture();
// The left or right half of a white disc, 60 x 120 at scale 1; a plain strip between the two
// makes a pill of any width.
Canvas drawToastCap(bool left, float scale);

}  // namespace game::art
