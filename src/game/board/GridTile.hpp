// One board cell: its column and row, the value of the die on it (0 = empty), the die itself,
// and the bookkeeping the merge cascade keeps on it.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>
#include <engine/core/Object.hpp>
#include <game/board/TilePosition.hpp>
#include <game/dice/Dice.hpp>
#include <rules/Cascade.hpp>

namespace game {

class GridTile : public engine::ComponentOf<GridTile> {
  public:
    using FindDirection = game::FindDirection;

    // The most recently created tile; nothing depends on which one it is.
    static inline engine::Instance<GridTile> instance;

    int tileIndex = 0;             // column, 0 = leftmost
    int rowIndex = 0;              // row, 0 = top
    int tileValue = 0;             // 0 = empty; at most MaximumDiceScore + 1
    engine::Ref<Dice> placedDice;  // the tile owns it: clearing the tile destroys it
    bool isAnimationFinished = false;
    engine::Ref<GridTile> tileToFollow;
    FindDirection findDirection = FindDirection::left;

    void awake() override { instance.overwrite(this); }

    void SetIndexes(int t, int r);
    TilePosition position() const { return {tileIndex, rowIndex}; }
    bool isEmpty() const { return tileValue == 0; }
    // Destroys the die on the tile (if any) and empties it.
    void Reset();
    // Records the way back: stores the opposite of the direction the search stepped in. A value
    // outside the enumeration leaves the field unchanged.
    void SetFindDirection(FindDirection direction);
    // Raises the tile after a merge to the value the rules gave it, and the value range to the
    // highest value they left; returns the merged value + 1.
    int IncreaseTileValue(const rules::Merge& merge);
};

}  // namespace game
