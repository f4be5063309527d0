// The greedy player's choice, shared by the scene's bot and the bot on the rules alone: for the
// waiting compound, the placement whose cascade scores most, by the rules' own cascade, with small
// preferences for equal neighbours (merges to come) and an emptier board.
#pragma once

#include <vector>

#include <rules/Game.hpp>

#include "BoardValues.hpp"

namespace cli {

// A placement of the waiting compound: the first die's tile and the quarter turns before it.
struct Placement {
    int column = 0;
    int row = 0;
    int turns = 0;

    bool operator==(const Placement&) const = default;
};

// The best placement of `compound` on `board`; on equal worth the one found first, with fewer
// turns (turns cost time). A compound with no free placement gets the top-left tile unturned.
// `range` gives the top value, whose merge empties the kept tile.
Placement choosePlacement(const rules::Board& board, const rules::Compound& compound,
                          const rules::ValueRange& range = {});

// The same for a board read from the scene and the values of its waiting dice (one or two).
Placement choosePlacement(const BoardValues& board, const std::vector<int>& dice);

}  // namespace cli
