// Scenario scripts: one command per line, `#` starts a comment, blank lines are ignored. The
// parser checks the whole script before anything runs, so a mistyped line costs nothing.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "GameDriver.hpp"

namespace cli {

struct ScenarioCommand {
    enum class Kind {
        Seed,
        Board,
        Next,
        Drop,
        Tap,
        Wait,
        Print,
        Coins,
        Hammer,
        Trash,
        Bomb,
        Pause,
        Resume,
        Restart
    };
    Kind kind = Kind::Print;
    int line = 0;
    std::uint64_t seed = 0;
    BoardValues board{};
    std::vector<int> dice;  // next
    int column = 0, row = 0;
    float dx = 0.0f, dy = 0.0f;
    double seconds = 0.0;
    int coins = 0;
};

// A line that cannot be understood; what() is "scenario:LINE: message".
class ScenarioError : public std::runtime_error {
  public:
    ScenarioError(int line, const std::string& message);
    int line() const { return line_; }

  private:
    int line_;
};

std::vector<ScenarioCommand> parseScenario(std::string_view text);

// Runs the commands on a game, writing what `print` asks to `out`. Errors name their line.
void runScenario(const std::vector<ScenarioCommand>& commands, GameDriver& driver,
                 std::string& out);

}  // namespace cli
