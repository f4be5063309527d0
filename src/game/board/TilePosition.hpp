// The board's places and steps under the names the components use: a tile's position, the
// direction between neighbours, and the board's size, all the rules' own.
#pragma once

#include <rules/Board.hpp>

namespace game {

using rules::kBoardSize;
// A tile's place: column 0 is the leftmost, row 0 the top row on screen.
using TilePosition = rules::Tile;
// The four steps between orthogonal neighbours; root marks where a match search started.
using FindDirection = rules::Direction;
using rules::opposite;

}  // namespace game
