#include <game/board/GameManager.hpp>
#include <game/board/TileFinder.hpp>

namespace game::TileFinder {

namespace {

constexpr int kLast = 4;  // the board is 5 x 5

// The tile at (column, row) when both are on the board, else null.
GridTile* at(int column, int row) {
    if (column < 0 || column > kLast || row < 0 || row > kLast) {
        return nullptr;
    }
    const auto& rows = GameManager::instance->gridRowsContainer->gridRows;
    return rows[static_cast<std::size_t>(row)]->tiles[static_cast<std::size_t>(column)].get();
}

}  // namespace

GridTile* FindLeft(int TileIndex, int RowIndex) {
    return at(TileIndex - 1, RowIndex);
}
GridTile* FindRight(int TileIndex, int RowIndex) {
    return at(TileIndex + 1, RowIndex);
}
GridTile* FindTop(int TileIndex, int RowIndex) {
    return at(TileIndex, RowIndex - 1);
}
GridTile* FindBottom(int TileIndex, int RowIndex) {
    return at(TileIndex, RowIndex + 1);
}
GridTile* FindTopLeft(int TileIndex, int RowIndex) {
    return at(TileIndex - 1, RowIndex - 1);
}
GridTile* FindTopRight(int TileIndex, int RowIndex) {
    return at(TileIndex + 1, RowIndex - 1);
}
GridTile* FindBottomLeft(int TileIndex, int RowIndex) {
    return at(TileIndex - 1, RowIndex + 1);
}
GridTile* FindBottomRight(int TileIndex, int RowIndex) {
    return at(TileIndex + 1, RowIndex + 1);
}

}  // namespace game::TileFinder
