// The drop's acceptance test over plain data: each die of the compound, in order, with the
// nearest tile it found, whether that tile is empty and how far the die lies from its centre.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include <game/board/BoardView.hpp>

namespace game {

struct DropTarget {
    std::optional<TilePosition> tile;  // none when no tile was found
    bool empty = false;
    float distance = std::numeric_limits<float>::infinity();
};

// One die: its tile is empty and within `minDropDistance`. Two dice: two different tiles, both
// empty, and the first die within `minDropDistance` (the second die's distance is not compared).
// Anything else is refused.
bool DropAccepted(const std::vector<DropTarget>& targets, float minDropDistance);

}  // namespace game
