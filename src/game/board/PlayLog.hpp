// The actions the game has played through the rules since a starting state, with the set-ups
// that changed the game without an action between them (a laid-out board, a resumed game):
// enough to play the same game again on the rules alone and compare it with the scene's.
#pragma once

#include <cstddef>
#include <vector>

#include <rules/Game.hpp>

namespace game {

class PlayLog {
  public:
    // So many actions that the log starts again from the state before the next one rather than
    // grow on (a game of endless turns would otherwise hold memory without end).
    static constexpr std::size_t kMaxActions = 1 << 16;

    struct SetUp {
        std::size_t after = 0;  // actions played before it
        rules::GameState state;
    };

    // Starts again from `state`.
    void begin(const rules::GameState& state);
    // Records an action about to be played on `before`, the state it starts from.
    void add(const rules::Action& action, const rules::GameState& before);
    // Records a set-up that left the game in `state`.
    void setUp(const rules::GameState& state);

    const rules::GameState& start() const { return start_; }
    const std::vector<rules::Action>& actions() const { return actions_; }
    const std::vector<SetUp>& setUps() const { return setUps_; }

    // The state the rules reach from the start through the actions and set-ups.
    rules::GameState replay() const;

  private:
    rules::GameState start_;
    std::vector<rules::Action> actions_;
    std::vector<SetUp> setUps_;
};

}  // namespace game
