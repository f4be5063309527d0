// Reads the running game the way the harness needs it: its board tiles, the dice waiting in the
// compound, whether a popup is up and whether the game is at rest. A missing piece of the game
// is a DriverError, never a null dereference.
#pragma once

#include <vector>

namespace engine {
class Camera;
}

namespace game {
class DiceCompound;
class GridTile;
}  // namespace game

namespace cli {

game::DiceCompound& compound();
engine::Camera& camera();
// The tile at (column, row), both 0 to 4.
game::GridTile& boardTile(int column, int row);
// Values of the dice waiting in the compound, left first; empty when none waits.
std::vector<int> waitingDice();
bool gameOverShown();
bool pauseWindowShown();
// No drop, merge, turn, flight or popup slide under way.
bool gameAtRest();

}  // namespace cli
