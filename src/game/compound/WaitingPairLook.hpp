// Draws the waiting pair smaller as it turns upright at its start, so that standing it still fits
// inside its tray, which is wider than tall; lifted, dropping or flying back it is drawn at full
// size, as it will land. Only the dice's faces move and scale, towards the compound's centre: the
// dice themselves, whose places a drop reads, stay where the compound puts them.
#pragma once

#include <vector>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <game/compound/DiceCompound.hpp>

namespace game {

class WaitingPairLook : public engine::ComponentOf<WaitingPairLook> {
  public:
    engine::Ref<DiceCompound> compound;
    float uprightScale = 0.66f;  // the drawn size of a pair standing upright, of its own size
    float changeTime = 0.1f;     // seconds in which the pair grows to its full size when lifted

    // After the compound's turn step and the frame's tweens, so that the faces are drawn where the
    // dice are in this frame.
    void lateUpdate() override;

    // The pair's drawn size, 1 (as it is) to uprightScale.
    float drawnScale() const { return scale_; }

  private:
    // The drawn size the pair heads for: by how upright it stands while it rests at its start.
    float targetScale() const;
    // Puts each face of a waiting die at the drawn size about the compound's centre, and the
    // faces of dice that left the compound back as they are.
    void placeFaces();

    float scale_ = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> drawn_;  // the faces drawn other than as they are
};

}  // namespace game
