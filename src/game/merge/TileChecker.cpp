#include <algorithm>

#include <game/board/TileFinder.hpp>
#include <game/merge/TileChecker.hpp>

namespace game::TileChecker {

std::vector<GridTile*> GetMatchingTileList(GridTile& targetTile) {
    using Direction = GridTile::FindDirection;
    std::vector<GridTile*> result{&targetTile};
    // The queue is the part of the result not yet expanded: tiles are appended to both alike.
    for (std::size_t head = 0; head < result.size(); ++head) {
        const GridTile& current = *result[head];
        const int c = current.tileIndex, r = current.rowIndex, v = current.tileValue;
        const std::pair<GridTile*, Direction> neighbours[] = {
            {TileFinder::FindLeft(c, r), Direction::left},
            {TileFinder::FindRight(c, r), Direction::right},
            {TileFinder::FindTop(c, r), Direction::top},
            {TileFinder::FindBottom(c, r), Direction::bottom},
        };
        for (const auto& [neighbour, direction] : neighbours) {
            if (neighbour && neighbour->tileValue == v &&
                std::find(result.begin(), result.end(), neighbour) == result.end()) {
                result.push_back(neighbour);
                neighbour->SetFindDirection(direction);
            }
        }
    }
    return result;
}

}  // namespace game::TileChecker
