/*
 * Keeps a tile's value and its die in step when the tile is emptied, and raises the value together
 * with the shared range after a merge.
 */
#include <algorithm>

#include <engine/core/GameObject.hpp>
#include <engine/core/Scene.hpp>
#include <game/board/GridTile.hpp>
#include <game/dice/DicePointHandler.hpp>

namespace game {

void GridTile::SetIndexes(int t, int r) {
    tileIndex = t;
    rowIndex = r;
}

void GridTile::Reset() {
    if (Dice* dice = placedDice.get()) {
        dice->gameObject().scene().destroy(dice->gameObject());
    }
    placedDice.reset();
    tileValue = 0;
}

void GridTile::SetFindDirection(FindDirection direction) {
    if (const std::optional<FindDirection> back = opposite(direction)) {
        findDirection = *back;
    }
}

int GridTile::IncreaseTileValue() {
    DicePointHandler& range = *DicePointHandler::instance;
    const int raised = tileValue + 1;
    // With a maximum of 7, a tile at 7 becomes 8; a tile already at 8 stays there, yet 9 is
    // returned.
    tileValue = std::clamp(raised, range.minumDiceScore, range.MaximumDiceScore + 1);
    if (range.DiceScore < tileValue) {
        range.DiceScore =
            std::clamp(range.DiceScore + 1, range.minumDiceScore, range.MaximumDiceScore);
    }
    return raised;
}

}  // namespace game
