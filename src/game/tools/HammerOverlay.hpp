// Hammer mode's look over the display: one even dim over everything around the board (the bars,
// buttons and prices of the display, the waiting compound and the bomb), open over the board,
// where the world's board mask dims the empty tiles under the lifted dice in the same colour; and,
// over the dim, the hint line and the cancel button, kept just above the board (beside it, on
// its right, where the screen leaves no room above it: a wide screen). The opening
// follows the board on the screen every frame, so a resized window keeps it on the board. The
// in-game display shows the overlay's object (its UIMask) while hammer mode is on; the board mask
// shows and hides with it.
#pragma once

#include <array>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/math/Bounds.hpp>

namespace game {

class HammerOverlay : public engine::ComponentOf<HammerOverlay> {
  public:
    // The dims around the opening, each a picture of `dimSize` reference pixels a side: above,
    // below, left and right of the board.
    std::array<engine::Ref<engine::GameObject>, 4> dims;
    float dimSize = 1.0f;
    engine::Ref<engine::GameObject> hint;    // the hint line, centred left of the cancel button
    engine::Ref<engine::GameObject> cancel;  // the cancel button, over the board's right edge
    float cancelSize = 0.0f;                 // the cancel button's side, in reference pixels
    float hintWidth = 0.0f;                  // the widest the hint line is drawn
    float rowGap = 0.0f;  // from the board's top edge to the middle of the hint and button row
    engine::Ref<engine::GameObject> boardMask;  // the world's dim over the board
    engine::Bounds board;                       // the opening, in world units

    void onEnable() override;
    void lateUpdate() override { place(); }
    void onDisable() override;

  private:
    // Puts the dims around the board's rectangle on the screen and the row above or beside it.
    void place();
};

}  // namespace game
