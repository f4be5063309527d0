/*
 * Reads the board out of the game manager's rows, one tile at a time or as a copy of all values.
 */
#include <game/board/BoardTiles.hpp>
#include <game/board/GameManager.hpp>

namespace game::BoardTiles {

GridTile* at(TilePosition position) {
    // Checked before the casts below, which would turn -1 into a huge index.
    if (!position.onBoard() || !GameManager::instance ||
        !GameManager::instance->gridRowsContainer) {
        return nullptr;
    }
    const auto& rows = GameManager::instance->gridRowsContainer->gridRows;
    const engine::Ref<GridRow>& row = rows[static_cast<std::size_t>(position.row)];
    return row ? row->tiles[static_cast<std::size_t>(position.column)].get() : nullptr;
}

rules::Board view() {
    rules::Board board;
    for (int index = 0; index < rules::kTileCount; ++index) {
        const rules::Tile tile = rules::Tile::at(index);
        // A missing tile is skipped and keeps the new board's initial value.
        if (const GridTile* grid = at(tile)) {
            board.set(tile, grid->tileValue);
        }
    }
    return board;
}

}  // namespace game::BoardTiles
