// One row of the board: its five tiles, indexed by column.
#pragma once

#include <array>

#include <engine/core/Component.hpp>
#include <game/board/GridTile.hpp>
#include <game/board/TilePosition.hpp>

namespace game {

class GridRow : public engine::ComponentOf<GridRow> {
  public:
    std::array<engine::Ref<GridTile>, kBoardSize> tiles;
};

}  // namespace game
