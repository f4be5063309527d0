// The compound the player drags: one die or a pair of dice waiting at the spawn spot. `dices`
// lists the dice it holds, and keeps the dropped dice until the next compound is spawned.
#pragma once

#include <vector>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>
#include <game/dice/Dice.hpp>

namespace game {

class DiceCompound : public engine::ComponentOf<DiceCompound> {
  public:
    static inline engine::Instance<DiceCompound> instance;

    std::vector<engine::Ref<Dice>> dices;

    void awake() override { instance.claim(this); }
};

}  // namespace game
