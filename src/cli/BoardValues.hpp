// A board as plain values: [row][column], row 0 at the top, 0 for an empty tile.
#pragma once

#include <array>

#include <rules/Board.hpp>

namespace cli {

using BoardValues = std::array<std::array<int, rules::kBoardSize>, rules::kBoardSize>;

}  // namespace cli
