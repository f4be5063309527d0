// Reads the running game the way the harness needs it: its board tiles, the dice waiting in the
// compound, whether a popup is up and whether the game is at rest. A missing piece of the game
// is a DriverError, never a null dereference.
#pragma once

#include <vector>

#include "DriverError.hpp"

namespace engine {
class Camera;
}

namespace game {
class DiceCompound;
class GridTile;
}  // namespace game

namespace cli {

// The component behind a static `instance` of the game; `missing` is the DriverError's message
// when the game has none.
template <class Instance>
auto& required(const Instance& instance, const char* missing) {
    if (!instance) {
        throw DriverError(missing);
    }
    return *instance;
}

game::DiceCompound& compound();
engine::Camera& camera();
// The tile at (column, row), both 0 to 4.
game::GridTile& boardTile(int column, int row);
// Values of the dice waiting in the compound, left first; empty when none waits.
std::vector<int> waitingDice();
bool gameOverShown();
bool pauseWindowShown();
// The in-game display is on screen: a game is under way, not only the loading overlay.
bool inGameDisplayShown();
// No drop, merge, turn, flight or popup slide under way.
bool gameAtRest();

}  // namespace cli
