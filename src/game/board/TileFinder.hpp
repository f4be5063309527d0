// The tile next to a given tile in one of eight directions, by grid index, or none at the
// board's edge. "Top" is the row above on screen (smaller row index). Each lookup has a pure form
// over positions and a form that gives the game board's tile there.
#pragma once

#include <optional>

#include <game/board/GridTile.hpp>
#include <game/board/TilePosition.hpp>

namespace game::TileFinder {

std::optional<TilePosition> FindLeft(TilePosition at);
std::optional<TilePosition> FindRight(TilePosition at);
std::optional<TilePosition> FindTop(TilePosition at);
std::optional<TilePosition> FindBottom(TilePosition at);
std::optional<TilePosition> FindTopLeft(TilePosition at);
std::optional<TilePosition> FindTopRight(TilePosition at);
std::optional<TilePosition> FindBottomLeft(TilePosition at);
std::optional<TilePosition> FindBottomRight(TilePosition at);
// The orthogonal neighbour one step in `direction`; none for root.
std::optional<TilePosition> Find(TilePosition at, FindDirection direction);

GridTile* FindLeft(int TileIndex, int RowIndex);
GridTile* FindRight(int TileIndex, int RowIndex);
GridTile* FindTop(int TileIndex, int RowIndex);
GridTile* FindBottom(int TileIndex, int RowIndex);
GridTile* FindTopLeft(int TileIndex, int RowIndex);
GridTile* FindTopRight(int TileIndex, int RowIndex);
GridTile* FindBottomLeft(int TileIndex, int RowIndex);
GridTile* FindBottomRight(int TileIndex, int RowIndex);

}  // namespace game::TileFinder
