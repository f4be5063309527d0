// Shows the next compound at the spawn spot: one die, or a pair side by side, as the rules drew
// it; when the rules find no empty tile it starts the game-over routine instead. Every die of the
// game is made here, with a value the rules drew or, for set-ups, a given one.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Instance.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <rules/Game.hpp>

namespace game {

class GridTile;

class DiceCompoundSpawner : public engine::ComponentOf<DiceCompoundSpawner> {
  public:
    static inline engine::Instance<DiceCompoundSpawner> instance;
    static constexpr const char* kDiceTemplate = "Dice";

    engine::Ref<engine::GameObject> leftDiceSpot;
    engine::Ref<engine::GameObject> rightDiceSpot;
    engine::Ref<engine::GameObject> centerDiceSpot;
    engine::Ref<engine::GameObject> compound;
    engine::Ref<engine::SpriteRenderer> rotatingSwitch;

    void awake() override;

    // Has the rules draw the next compound of `Type` and shows it (or the game over).
    void SpawnDices(int Type);
    // Shows what a spawn of the rules made: the compound they drew, or the game over.
    void ShowSpawned(const rules::Events& events);
    // The next compound with given values instead of drawn ones: one die at the centre spot or
    // a pair (left first). The last value counts as the previous new die's, as a drawn one
    // would, so the draw after it does not repeat it. Nothing is drawn from the random source.
    void SpawnDices(const std::vector<int>& values);
    // A die of `value` made from the template at `at` (no rotation, no parent), growing in.
    // Nullptr when the template is missing.
    engine::GameObject* CreateDie(const glm::vec3& at, int value);
    // Replaces what `tile` holds (at once, so that nothing of this frame still finds the old
    // die) by a die of `value` laid as a drop leaves one: at the tile's centre, a board die. A
    // value of 0 leaves the tile empty. False when the die template is missing.
    bool PlaceOnTile(GridTile& tile, int value);
    bool SpotsAvailable() const;
    bool DoubleSpotAvailable() const;
    void EnableRotationEffect(bool value);

  private:
    // Places one die per value (a pair at the left and right spots, else one at the centre)
    // in the compound, and lets the compound collect them.
    void placeCompound(const std::vector<int>& values);
    void addToCompound(const engine::Ref<engine::GameObject>& spot, int value);
};

}  // namespace game
