/*
 * Changes a tile's own state: a reset clears die and value together, and a merge raises the value
 * and the shared range.
 */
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
    // A tile with no live die skips this, yet its value is still zeroed.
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

int GridTile::IncreaseTileValue(const rules::Merge& merge) {
    tileValue = merge.raisedValue;
    if (DicePointHandler* range = DicePointHandler::instance.get()) {
        range->DiceScore = merge.highestAfter;
    }
    // Taken from the merged value, not from raisedValue, which the tile now holds.
    return merge.value + 1;
}

}  // namespace game
