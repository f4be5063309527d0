// One die: a scene object whose whole-number value its face shows. A new die takes the value the
// rules drew for it and grows in; merges raise it. Dice wait in
// the compound, are dropped into board tiles, and are destroyed when their tile is cleared.
#pragma once

#include <array>

#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>
#include <engine/physics/BoxCollider2D.hpp>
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
    // The last hammer pick: its world point and the collider it hit.
    glm::vec3 tempClickPosition{0.0f};
    engine::Ref<engine::BoxCollider2D> tempCollider2D;

    // A new die takes its value and starts growing; the spawner calls it inside the call that
    // creates the die.
    void Spawn(int value);
    // Watches for the press that picks the hammer's target.
    void update() override;

    // Raises the die after a merge; the bomb value leaves it unchanged.
    void SetDiceValue(int newvalue);
    // Shows the face of diceValue; values outside 1..8 keep the face as it is.
    void AssignFg();
    // The hammer pick at a screen position: removes the die of the tile there, if any, for the
    // hammer price; then ends hammer mode whatever it hit.
    void RayCast(const glm::vec3& clickPosition);
    // Ends hammer mode: the displays come back and every board die draws with the board again.
    void resetState();

  private:
    engine::Routine spawnAnimation();
    engine::Routine IncreaseGraphicEffect();
};

}  // namespace game
