// The game as the scene's components hold it (the tiles' values, the waiting dice and their
// turn, the score keeper's numbers, the controller's prices and charges, the value range), read
// as the rules' state, so that every action is decided by the rules on what the player sees.
#pragma once

#include <string>

#include <rules/Game.hpp>

namespace game {

class GameManager;

namespace SceneRules {

// The scene's game with `random` as its stream. Parts the scene lacks read as empty.
rules::GameState read(const GameManager& manager, const rules::Random& random);
// What differs between two states, field by field, in words; empty when they agree.
std::string differences(const rules::GameState& scene, const rules::GameState& rules);

}  // namespace SceneRules

}  // namespace game
