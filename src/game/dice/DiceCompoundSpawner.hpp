// Creates the next compound at the spawn spot: one die, or a pair side by side when the board
// has two neighbouring empty tiles and the draw allows it. When no tile is empty it starts the
// game-over routine instead.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Instance.hpp>
#include <engine/render/SpriteRenderer.hpp>

namespace game {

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

    void SpawnDices(int Type);
    bool SpotsAvailable() const;
    bool DoubleSpotAvailable() const;
    void EnableRotationEffect(bool value);

  private:
    engine::GameObject* createDie(const engine::GameObject& dieTemplate,
                                  const engine::Ref<engine::GameObject>& spot);
};

}  // namespace game
