// The match search: the group of tiles joined to a start tile through left, right, upper and
// lower neighbours by an unbroken run of equal values (empty tiles included), breadth first,
// neighbours looked at left, right, top, bottom. Each tile after the start carries the way back
// toward the tile it was reached from.
#pragma once

#include <array>

#include <rules/Board.hpp>

namespace rules {

struct GroupTile {
    Tile tile;
    Direction back = Direction::root;  // toward the tile the search came from; root on the start

    bool operator==(const GroupTile&) const = default;
};

// A group of at most every tile of the board, in the order the search took them: no allocation.
struct Group {
    std::array<GroupTile, kTileCount> tiles{};
    int size = 0;

    const GroupTile* begin() const { return tiles.data(); }
    const GroupTile* end() const { return tiles.data() + size; }
    const GroupTile& operator[](int i) const { return tiles[static_cast<std::size_t>(i)]; }
    bool contains(Tile tile) const;
};

Group matchingGroup(const Board& board, Tile start);

}  // namespace rules
