// The match finder: the group of tiles joined to a start tile through left, right, upper and
// lower neighbours by an unbroken run of equal values (empty tiles included). Each tile added
// is marked with the direction back toward the tile it was reached from.
#pragma once

#include <vector>

#include <game/board/BoardView.hpp>
#include <game/board/GridTile.hpp>

namespace game::TileChecker {

// A tile of a group and the step by which the search reached it (root for the start tile).
struct MatchedTile {
    TilePosition position;
    FindDirection step = FindDirection::root;

    bool operator==(const MatchedTile&) const = default;
};

// Breadth-first over a board view: the start tile first, then the tiles in the order taken
// (neighbours examined left, right, top, bottom).
std::vector<MatchedTile> GetMatchingTileList(const BoardView& board, TilePosition start);

// The same search on the game board; every tile taken after the start records the way back
// (SetFindDirection with its step). The start tile's own mark is left as it was.
std::vector<GridTile*> GetMatchingTileList(GridTile& targetTile);

}  // namespace game::TileChecker
