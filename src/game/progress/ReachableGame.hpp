// What play under the game's rules can make of a game in progress, so that a kept game that no
// play could have come to is refused rather than resumed. The bounds, and why each holds:
// - The value range: its lowest value is 1 and the top value 7 in every game (nothing in play
//   changes either); the highest value a new die may take starts at 2 and rises by one step to
//   each new highest value a merge makes, up to 7.
// - Every die, on the board or waiting, lies within the range: a new die is drawn from it, and a
//   merge that makes a value above it widens it. The step above the top value (8) never rests
//   on the board: the merge that makes it empties the tile for a bomb charge at once.
// - No three or more connected equal dice at rest: the cascade merges every such group.
// - Each price is 20 raised by a step per use, 25 or 30 by the network state when the program
//   started; a resumed game may go on under the other step, so any mix of the two is reached.
// - A merge scores its value times its size, 3 to 7 x 25; a bomb charge is earned by a merge of
//   7s (21 points at least), and each charge used adds at most a row of five 7s.
// Not checked, though play keeps them, because the scenario set-up that tests and bug reports
// use lays boards out without merging: how many merges the range's widening took, and which
// waiting die was drawn last.
#pragma once

#include <optional>
#include <string>

#include <game/progress/SavedGame.hpp>

namespace game::ReachableGame {

inline constexpr int kLowestValue = 1;
inline constexpr int kStartHighestValue = 2;
inline constexpr int kTopValue = 7;

// Why no play reaches `game`'s board, prices, score and bombs, or nothing when play can.
// The values read one by one (the range, each die within it) are the reader's to check.
std::optional<std::string> whyUnreachable(const SavedGame& game);

// Whether `price` is one the hammer or the trash can reaches: 20 plus steps of 25 and 30.
bool onPriceLadder(long long price);

}  // namespace game::ReachableGame
