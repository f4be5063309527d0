// The replay of the game being played: the rules' state it started from (after its restart, or
// after a set-up or a resumed game changed the board outside the rules) and every action the
// rules accepted since, with what the last one left. Refused actions change nothing, so they are
// not kept. A game of endless actions starts its replay again from the state before the next one
// rather than grow past what a replay file may hold.
#pragma once

#include <cstdint>
#include <optional>

#include <replay/Replay.hpp>

#include <rules/Game.hpp>

namespace game {

class ReplayRecorder {
  public:
    // Starts a new replay from `state`.
    void begin(const rules::GameState& state);
    // Whether the next action is to start a new replay from the state it is played on.
    bool full() const;
    // Records `action` if the rules accepted it; an accepted restart starts a new replay from
    // the state it left.
    void played(const rules::Action& action, const rules::StepResult& result);
    // Goes on recording `kept`, a replay that leads to the game as it stands.
    void adopt(const replay::Replay& kept) {
        replay_ = kept;
        ++revision_;
    }

    const replay::Replay& replay() const { return replay_; }
    // Counts the replay's changes, so that a keeper tells a changed replay without comparing it.
    std::uint64_t revision() const { return revision_; }

    // The state the rules reach from the replay's start through its actions; none when one of
    // them is refused or the replay belongs to other rules.
    static std::optional<rules::GameState> reach(const replay::Replay& replay);

  private:
    replay::Replay replay_;
    std::uint64_t revision_ = 0;
};

}  // namespace game
