// Runs a parsed scenario on a driven game (headless or in a window: the driver's frame host
// decides), writing what its `print` commands ask.
#pragma once

#include <string>
#include <vector>

#include "GameDriver.hpp"
#include "ScenarioCommand.hpp"

namespace cli {

// The game starts before the first command other than `seed` (seeds before it take effect
// before the start). When the driver boots at the splash (intro), `wait`, `print` and `capture` run
// through the start-up chain as they come, and every other command first waits for the first game.
// A command that cannot be carried out is a ScenarioError naming its line; a failure of the start
// itself is a StartError, the fault of no line. While a `hold` keeps the compound held, only
// `capture`, `print`, `wait`, `seed` and `release` may follow. A capture asked for later must be
// taken before the script ends.
void runScenario(const std::vector<ScenarioCommand>& commands, GameDriver& driver,
                 std::string& out);

}  // namespace cli
