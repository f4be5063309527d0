// A recorded game: where it started, the actions it played in the rules' own terms, and what it
// ended with. Played again through rules::step from its start, it ends the same on every machine
// and platform, which is what makes it checkable (see Verify.hpp).
#pragma once

#include <cstddef>
#include <vector>

#include <rules/Board.hpp>
#include <rules/Game.hpp>

namespace replay {

// The layout of a replay file. Bump it when a field changes its meaning or form; a reader refuses
// every other version rather than read it as this one.
inline constexpr int kFormatVersion = 1;

// What a game ended with, as recorded.
struct Result {
    int score = 0;
    int coins = 0;
    int merges = 0;
    rules::Board board;
    bool over = false;

    bool operator==(const Result&) const = default;
};

// The figures of `state` a replay records as its result.
Result resultOf(const rules::GameState& state);

struct Replay {
    int rulesVersion = rules::kRulesVersion;
    rules::GameState start;
    std::vector<rules::Action> actions;
    Result result;

    bool operator==(const Replay&) const = default;
};

}  // namespace replay
