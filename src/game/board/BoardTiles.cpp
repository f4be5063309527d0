/*
 * Links the scene's tiles to the pure board rules. at() finds one tile through the controller's
 * rows, and view() calls it for each cell and copies the values, so a view already taken does not
 * follow later changes.
 */
#include <game/board/BoardTiles.hpp>
#include <game/board/GameManager.hpp>

namespace game::BoardTiles {

GridTile* at(TilePosition position) {
    const bool onBoard = position.column >= 0 && position.column < kBoardSize &&
                         position.row >= 0 && position.row < kBoardSize;
    // The range test must precede the casts below, which would turn -1 into a huge index.
    if (!onBoard || !GameManager::instance || !GameManager::instance->gridRowsContainer) {
        return nullptr;
    }
    const auto& rows = GameManager::instance->gridRowsContainer->gridRows;
    const engine::Ref<GridRow>& row = rows[static_cast<std::size_t>(position.row)];
    return row ? row->tiles[static_cast<std::size_t>(position.column)].get() : nullptr;
}

BoardView view() {
    BoardView board;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            if (const GridTile* tile = at({column, row})) {
                board.setValue({column, row}, tile->tileValue);
            }
        }
    }
    return board;
}

}  // namespace game::BoardTiles
