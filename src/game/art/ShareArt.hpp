// The pictures of sharing and toasts: the promotional picture shared as share.png (the board with
// a few dice under the game's name) and the two round ends of a toast's label.
#pragma once

#include <game/art/Canvas.hpp>

namespace game::art {

// 800 x 800.
Canvas drawPromotionalPicture();
// The left or right half of a white disc, 60 x 120 at scale 1; a plain strip between the two
// makes a pill of any width.
Canvas drawToastCap(bool left, float scale);

}  // namespace game::art
