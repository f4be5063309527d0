// The board's rows, indexed by row (0 = top): tile (column c, row r) is gridRows[r]->tiles[c].
#pragma once

#include <array>

#include <engine/core/Component.hpp>
#include <game/board/GridRow.hpp>
#include <game/board/TilePosition.hpp>

namespace game {

class GridRowsContainer : public engine::ComponentOf<GridRowsContainer> {
  public:
    std::array<engine::Ref<GridRow>, kBoardSize> gridRows;
};

}  // namespace game
