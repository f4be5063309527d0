/*
 * Finds groups of equal neighbours with a breadth-first search over board values; a second
 * overload runs it on the live board and marks the tiles it reaches, which Merger turns into slide
 * links.
 */
#include <algorithm>

#include <game/board/BoardTiles.hpp>
#include <game/board/TileFinder.hpp>
#include <game/merge/TileChecker.hpp>

namespace game::TileChecker {

std::vector<MatchedTile> GetMatchingTileList(const BoardView& board, TilePosition start) {
    std::vector<MatchedTile> result{{start, FindDirection::root}};
    const auto taken = [&result](TilePosition at) {
        return std::any_of(result.begin(), result.end(),
                           [at](const MatchedTile& tile) { return tile.position == at; });
    };
    // The queue is the part of the result not yet expanded: tiles are appended to both alike.
    for (std::size_t head = 0; head < result.size(); ++head) {
        // A copy, because push_back below may reallocate the result and would leave a reference
        // dangling.
        const TilePosition current = result[head].position;
        const int value = board.valueAt(current);
        for (const FindDirection step : {FindDirection::left, FindDirection::right,
                                         FindDirection::top, FindDirection::bottom}) {
            const std::optional<TilePosition> next = TileFinder::Find(current, step);
            // The taken check keeps the search finite: without it two equal neighbours would add
            // each other forever.
            if (next && board.valueAt(*next) == value && !taken(*next)) {
                result.push_back({*next, step});
            }
        }
    }
    return result;
}

std::vector<GridTile*> GetMatchingTileList(GridTile& targetTile) {
    const std::vector<MatchedTile> found =
        GetMatchingTileList(BoardTiles::view(), targetTile.position());
    std::vector<GridTile*> result{&targetTile};
    // Starts at 1 because entry 0 is the target tile, already in the result and not to be marked.
    for (std::size_t i = 1; i < found.size(); ++i) {
        if (GridTile* tile = BoardTiles::at(found[i].position)) {
            tile->SetFindDirection(found[i].step);
            result.push_back(tile);
        }
    }
    return result;
}

}  // namespace game::TileChecker
