// Reads a scenario script: one command per line, `#` starts a comment, blank lines are ignored.
// The whole script is checked before anything runs, so a mistyped line costs nothing.
#pragma once

#include <string_view>
#include <vector>

#include "ScenarioCommand.hpp"

namespace cli {

// Limits of what a script may ask, beyond which a line is refused.
inline constexpr double kMaxWaitSeconds = 3600.0;
// Far past the board (about 5 world units across) in every direction, so that any drop a
// player could make, on the board or off it, can be scripted.
inline constexpr double kMaxDropOffset = 10.0;
// Far above anything a game pays, and far enough below the largest int that payouts never
// overflow it.
inline constexpr long long kMaxCoins = 1000000000;

// Throws a ScenarioError naming the first bad line.
std::vector<ScenarioCommand> parseScenario(std::string_view text);

}  // namespace cli
