// A board as plain values: [row][column], row 0 at the top, 0 for an empty tile.
#pragma once

#include <array>

namespace cli {

using BoardValues = std::array<std::array<int, 5>, 5>;

}  // namespace cli
