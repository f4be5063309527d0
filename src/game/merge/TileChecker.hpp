// The match finder on the game board: the rules' search for the group of tiles joined to a start
// tile by an unbroken run of equal values, with each tile taken marked with the way back toward
// the tile it was reached from.
#pragma once

#include <vector>

#include <game/board/GridTile.hpp>

namespace game::TileChecker {

// The group of `targetTile` in the rules' order (the start tile first); every tile taken after
// the start records the way back. The start tile's own mark is left as it was.
std::vector<GridTile*> GetMatchingTileList(GridTile& targetTile);

}  // namespace game::TileChecker
