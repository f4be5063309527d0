// Checks a replay: plays its actions from its start through rules::step and compares what they
// end with to the result it records. The first action the rules refuse stops it there, and the
// first recorded figure that differs is named, so a failed check says where the game parted.
#pragma once

#include <cstddef>
#include <string>

#include <replay/Replay.hpp>

namespace replay {

// What an action refused by the rules ran into, in a few words ("a tile is taken or off the
// board").
const char* refusalText(rules::Refusal refusal);

struct Verdict {
    enum class Outcome { agrees, refused, differs };
    Outcome outcome = Outcome::agrees;
    rules::GameState reached;  // the state after the last action played
    // refused: the action's index and why; differs: the figure, as recorded and as replayed.
    std::size_t index = 0;
    rules::Refusal refusal = rules::Refusal::none;
    std::string figure;
    std::string recorded;
    std::string replayed;

    bool agrees() const { return outcome == Outcome::agrees; }
    // One line: "actions[17] "d12" cannot be played: a tile is taken or off the board", or "the
    // score differs: recorded 120, replayed 118"; empty when the replay agrees.
    std::string message(const Replay& replay) const;
};

Verdict verify(const Replay& replay);

}  // namespace replay
