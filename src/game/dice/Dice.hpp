// One die: a scene object whose whole-number value its face shows. A new die takes the value the
// rules drew for it and grows in; merges raise it. Dice wait in
// the compound, are dropped into board tiles, and are destroyed when their tile is cleared.
#pragma once

#include <array>

#include <engine/core/Component.hpp>
#include <engine/render/Sprite.hpp>
#include <engine/render/SpriteRenderer.hpp>

namespace game {

class Dice : public engine::ComponentOf<Dice> {
  public:
    float spawnAnimationSpeed = 6.0f;
    int diceValue = 0;
    engine::Ref<engine::SpriteRenderer> spriteImage;  // the face
    std::array<engine::SpriteRef, 8> SpriteImages;    // faces for values 1 to 8
    bool isEnlarging = false;

    // A new die takes its value and starts growing; the spawner calls it inside the call that
    // creates the die.
    void Spawn(int value);

    // Raises the die after a merge; the bomb value leaves it unchanged.
    void SetDiceValue(int newvalue);
    // Shows the face of diceValue; values outside 1..8 keep the face as it is.
    void AssignFg();

  private:
    engine::Routine spawnAnimation();
    engine::Routine IncreaseGraphicEffect();
};

}  // namespace game
