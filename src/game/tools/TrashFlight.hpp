// The trash can taking the discarded compound: copies of the waiting dice leave the spawn spot,
// turn and shrink along a curve into the can, whose lid lifts as they come; as they vanish the lid
// shuts with a bounce and the can gulps (its "eat" clip, which the scene makes to close the lid
// from kLidOpen). Presentation only: the compound is replaced at once as before, so the new die
// already waits while the old ones fly. The copies are a pool of interface pictures the scene
// makes once, drawn over the can and under its lid.
#pragma once

#include <vector>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/ui/UIImage.hpp>
#include <game/dice/Dice.hpp>

namespace game {

class TrashFlight : public engine::ComponentOf<TrashFlight> {
  public:
    static constexpr float kLidOpen = 45.0f;  // degrees the lid turns up at its hinge

    std::vector<engine::Ref<engine::UIImage>> ghosts;  // one per die of a pair
    engine::Ref<engine::GameObject> can;               // the can's picture; plays "eat"
    engine::Ref<engine::GameObject> lid;               // turns at its hinge
    float seconds = 0.55f;

    // Sends copies of `dice` (the compound's, still in place) into the can.
    void take(const std::vector<engine::Ref<Dice>>& dice);
    // Copies are on their way to the can.
    bool flying() const { return flying_ > 0; }

  private:
    void arrived(engine::UIImage& ghost);

    int flying_ = 0;
};

}  // namespace game
