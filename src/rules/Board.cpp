/*
 * Answers questions about the grid: which step undoes another, whether a tile is free, and whether
 * two adjacent tiles are.
 */
#include <rules/Board.hpp>

namespace rules {

std::optional<Direction> opposite(Direction direction) {
    switch (direction) {
        case Direction::left:
            return Direction::right;
        case Direction::right:
            return Direction::left;
        case Direction::top:
            return Direction::bottom;
        case Direction::bottom:
            return Direction::top;
        case Direction::root:
            return Direction::root;
    }
    return std::nullopt;
}

bool Board::anyEmpty() const {
    for (const std::uint8_t value : values) {
        if (value == 0) {
            return true;
        }
    }
    return false;
}

// Looking right and down is enough, as a pair is found from its left or upper tile. Tile 7 (column
// 2, row 1) tests 8 and 12; tiles 6 and 2 test 7.
bool Board::anyEmptyPair() const {
    for (int index = 0; index < kTileCount; ++index) {
        const Tile tile = Tile::at(index);
        if (!empty(tile)) {
            continue;
        }
        for (const Direction step : {Direction::right, Direction::bottom}) {
            if (const std::optional<Tile> next = neighbour(tile, step); next && empty(*next)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace rules
