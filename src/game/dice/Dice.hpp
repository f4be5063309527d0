// One die: a scene object whose whole-number value its face shows. A new die draws its value
// from the value range (or takes one a set-up gives) and grows in; merges raise it. Dice wait in
// the compound, are dropped into board tiles, and are destroyed when their tile is cleared.
#pragma once

#include <array>
#include <optional>

#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>
#include <engine/core/Random.hpp>
#include <engine/physics/BoxCollider2D.hpp>
#include <engine/render/Sprite.hpp>
#include <engine/render/SpriteRenderer.hpp>

namespace game {

class DicePointHandler;

// The value of a new die (a pure rule over the value range, for the die and for tests):
// uniform over minumDiceScore..DiceScore; a drawn top value is replaced by a lower one when the
// spider draw allows it; a repeat of the previous new die's value is drawn again.
int GetRandomDiceValue(engine::Random& random, const DicePointHandler& range,
                       int spiderProbability);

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
    // creates the die. With no value given it draws one (SetRandomDiceValue). A given value is
    // not a draw: the value range's record of the previous new die stays as it is.
    void Spawn(std::optional<int> value);
    // Watches for the press that picks the hammer's target.
    void update() override;

    void SetRandomDiceValue();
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
