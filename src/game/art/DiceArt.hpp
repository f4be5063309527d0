// The die faces: a rounded body in the value's colour with pips laid out so that the value reads
// from the pips alone, and the bomb, which is the face of value 8 and the bomb token.
#pragma once

#include <game/art/Canvas.hpp>

namespace game::art {

inline constexpr int kDiceFaceCount = 8;

// The face of a die of `value` 1..8 on a square canvas of `pixels`: standard pips for 1 to 6,
// gold pips in a ring around a centre pip for 7, a bomb for 8.
Canvas drawDiceFace(int value, int pixels);

// A round bomb of `radius` centred at (cx, cy), with a fuse and a spark reaching up and to the
// right to about 1.7 radii from the centre.
void drawBomb(Canvas& canvas, float cx, float cy, float radius);

}  // namespace game::art
