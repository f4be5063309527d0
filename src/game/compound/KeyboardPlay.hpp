// Playing with the keyboard: the arrows move a cursor over the board, Space turns the waiting
// pair and Enter drops the waiting compound with its first die at the cursor, each through the
// compound's own turn and drop, so the keyboard follows the same rules as a tap and a drag. The
// cursor is a highlight on one tile, shown once an arrow is pressed and hidden on a press of the
// pointer; where the waiting pair would drop there, a second frame marks its other tile. An Enter
// while the cursor is hidden only shows it. The keys do nothing while a screen is up,
// the game is paused or hammer mode is on.
#pragma once

#include <functional>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/input/Input.hpp>
#include <game/board/TilePosition.hpp>
#include <game/compound/DiceCompound.hpp>

namespace game {

// The cursor after an arrow: one tile along, stopping at the board's edges; other keys leave it.
TilePosition stepCursor(TilePosition at, engine::Key key);

class KeyboardPlay : public engine::ComponentOf<KeyboardPlay> {
  public:
    engine::Ref<DiceCompound> compound;
    engine::Ref<engine::GameObject> highlight;      // the cursor's picture, placed over its tile
    engine::Ref<engine::GameObject> pairHighlight;  // the same over the pair's second tile
    // Whether the board takes play (no screen up over it, not paused), and whether hammer mode
    // is on; the game scene wires both. The keys do nothing unless the first holds and the second
    // does not.
    std::function<bool()> boardInPlay;
    std::function<bool()> hammerMode;

    TilePosition cursor{kBoardSize / 2, kBoardSize / 2};

    void update() override;
    bool cursorShown() const { return shown_; }

  private:
    void showCursor(bool shown);
    void placeHighlight() const;
    void placeSecondHighlight() const;

    bool shown_ = false;
};

}  // namespace game
