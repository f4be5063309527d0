// The game board as the game controller's rows hold it: the tile at a position, and the tiles'
// values as the rules' board.
#pragma once

#include <game/board/GridTile.hpp>
#include <rules/Board.hpp>

namespace game::BoardTiles {

// The tile at a position, or null off the board or while there is no board.
GridTile* at(TilePosition position);
// The values of every tile; empty while there is no board.
rules::Board view();

}  // namespace game::BoardTiles
