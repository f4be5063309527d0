// The tile next to a given tile in one of eight directions, by grid index, or null at the
// board's edge. "Top" is the row above on screen (smaller row index).
#pragma once

#include <game/board/GridTile.hpp>

namespace game::TileFinder {

GridTile* FindLeft(int TileIndex, int RowIndex);
GridTile* FindRight(int TileIndex, int RowIndex);
GridTile* FindTop(int TileIndex, int RowIndex);
GridTile* FindBottom(int TileIndex, int RowIndex);
GridTile* FindTopLeft(int TileIndex, int RowIndex);
GridTile* FindTopRight(int TileIndex, int RowIndex);
GridTile* FindBottomLeft(int TileIndex, int RowIndex);
GridTile* FindBottomRight(int TileIndex, int RowIndex);

}  // namespace game::TileFinder
