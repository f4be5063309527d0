// Reads the running game the way the harness needs it: its board tiles, the dice waiting in the
// compound, whether a popup is up and whether the game is at rest. A missing piece of the game
// is a DriverError, never a null dereference.
#pragma once

#include <vector>

#include <engine/core/Object.hpp>

#include "DriverError.hpp"

namespace engine {
class Button;
class Camera;
}  // namespace engine

namespace game {
class DiceCompound;
class GridTile;
class InGameGUI;
class SliderController;
class Store;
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

// The button a component refers to; `what` names it in the DriverError when there is none.
const engine::Button& requiredButton(const engine::Ref<engine::Button>& ref, const char* what);

game::DiceCompound& compound();
game::InGameGUI& inGameDisplay();
engine::Camera& camera();
// The tile at (column, row), both 0 to 4.
game::GridTile& boardTile(int column, int row);
// Values of the dice waiting in the compound, left first; empty when none waits.
std::vector<int> waitingDice();
bool gameOverShown();
bool pauseWindowShown();
// The settings screen is on screen (it is hidden at once when closed).
bool settingsShown();
// The store has been opened and not closed since (its panel may still be gliding in).
bool storeOpen();
// The store's paged view; a DriverError when the game has none.
game::SliderController& storePages();
// The in-game display is on screen: a game is under way, not only the loading overlay.
bool inGameDisplayShown();
// No drop, merge, turn, flight, popup slide, screen clip or page glide under way.
bool gameAtRest();

}  // namespace cli
