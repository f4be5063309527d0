/*
 * Finds neighbours by adding a column and row step to a position and rejecting results off the
 * board. The pure lookups share offset for that check. The index forms wrap the pure ones and pass
 * the result to tileAt, which fetches the tile from BoardTiles, so both forms agree on where the
 * edge is.
 */
#include <game/board/BoardTiles.hpp>
#include <game/board/TileFinder.hpp>

namespace game::TileFinder {

namespace {

// Both coordinates are checked after the step: from column 0, row 2, a step of -1 column gives
// column -1 and so no position.
std::optional<TilePosition> offset(TilePosition at, int columns, int rows) {
    const TilePosition next{at.column + columns, at.row + rows};
    if (next.column < 0 || next.column >= kBoardSize || next.row < 0 || next.row >= kBoardSize) {
        return std::nullopt;
    }
    return next;
}

// The game board's tile at a position found by a pure lookup, or null.
GridTile* tileAt(const std::optional<TilePosition>& at) {
    // An empty position becomes null here, so BoardTiles is asked about on-board positions only.
    return at ? BoardTiles::at(*at) : nullptr;
}

}  // namespace

std::optional<TilePosition> FindLeft(TilePosition at) {
    return offset(at, -1, 0);
}
std::optional<TilePosition> FindRight(TilePosition at) {
    return offset(at, 1, 0);
}
std::optional<TilePosition> FindTop(TilePosition at) {
    // Row 0 is the top row, so going up lowers the row index.
    return offset(at, 0, -1);
}
std::optional<TilePosition> FindBottom(TilePosition at) {
    return offset(at, 0, 1);
}
std::optional<TilePosition> FindTopLeft(TilePosition at) {
    // A diagonal needs both coordinates on the board: from column 0, row 3 there is none, although
    // row 2 exists.
    return offset(at, -1, -1);
}
std::optional<TilePosition> FindTopRight(TilePosition at) {
    return offset(at, 1, -1);
}
std::optional<TilePosition> FindBottomLeft(TilePosition at) {
    return offset(at, -1, 1);
}
std::optional<TilePosition> FindBottomRight(TilePosition at) {
    return offset(at, 1, 1);
}

std::optional<TilePosition> Find(TilePosition at, FindDirection direction) {
    switch (direction) {
        case FindDirection::left:
            return FindLeft(at);
        case FindDirection::right:
            return FindRight(at);
        case FindDirection::top:
            return FindTop(at);
        case FindDirection::bottom:
            return FindBottom(at);
        case FindDirection::root:
            // root names no step, so it leaves the switch and ends in the same empty result as a
            // value outside the enumeration.
            break;
    }
    return std::nullopt;
}

GridTile* FindLeft(int TileIndex, int RowIndex) {
    // Building a TilePosition selects the pure overload of the same name, so this is not a
    // recursive call.
    return tileAt(FindLeft(TilePosition{TileIndex, RowIndex}));
}
GridTile* FindRight(int TileIndex, int RowIndex) {
    return tileAt(FindRight(TilePosition{TileIndex, RowIndex}));
}
GridTile* FindTop(int TileIndex, int RowIndex) {
    return tileAt(FindTop(TilePosition{TileIndex, RowIndex}));
}
GridTile* FindBottom(int TileIndex, int RowIndex) {
    return tileAt(FindBottom(TilePosition{TileIndex, RowIndex}));
}
GridTile* FindTopLeft(int TileIndex, int RowIndex) {
    return tileAt(FindTopLeft(TilePosition{TileIndex, RowIndex}));
}
GridTile* FindTopRight(int TileIndex, int RowIndex) {
    return tileAt(FindTopRight(TilePosition{TileIndex, RowIndex}));
}
GridTile* FindBottomLeft(int TileIndex, int RowIndex) {
    return tileAt(FindBottomLeft(TilePosition{TileIndex, RowIndex}));
}
GridTile* FindBottomRight(int TileIndex, int RowIndex) {
    return tileAt(FindBottomRight(TilePosition{TileIndex, RowIndex}));
}

}  // namespace game::TileFinder
