/*
 * Turns the rules' matching group for a tile into board tiles marked with their way back.
 */
#include <game/board/BoardTiles.hpp>
#include <game/merge/TileChecker.hpp>
#include <rules/Match.hpp>

namespace game::TileChecker {

std::vector<GridTile*> GetMatchingTileList(GridTile& targetTile) {
    const rules::Group group = rules::matchingGroup(BoardTiles::view(), targetTile.position());
    std::vector<GridTile*> result{&targetTile};
    // Starts at 1 because the target already heads the list; positions without a tile are skipped.
    for (int i = 1; i < group.size; ++i) {
        if (GridTile* tile = BoardTiles::at(group[i].tile)) {
            tile->findDirection = group[i].back;
            result.push_back(tile);
        }
    }
    return result;
}

}  // namespace game::TileChecker
