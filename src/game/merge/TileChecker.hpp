// The match finder: the group of tiles joined to a start tile through left, right, upper and
// lower neighbours by an unbroken run of equal values (empty tiles included). Each tile added
// is marked with the direction back toward the tile it was reached from.
#pragma once

#include <vector>

#include <game/board/GridTile.hpp>

namespace game::TileChecker {

// Breadth-first; the start tile first, then the tiles in the order taken (neighbours examined
// left, right, top, bottom). The start tile's own mark is left as it was.
std::vector<GridTile*> GetMatchingTileList(GridTile& targetTile);

}  // namespace game::TileChecker
