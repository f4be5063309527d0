/*
 * Keeps a replay of the accepted actions in step with the game, and plays a replay again to find
 * the state it leads to.
 */
#include <replay/ReplayFile.hpp>

#include <game/board/ReplayRecorder.hpp>

namespace game {

void ReplayRecorder::begin(const rules::GameState& state) {
    replay_.rulesVersion = rules::kRulesVersion;
    replay_.start = state;
    replay_.actions.clear();
    replay_.result = replay::resultOf(state);
    ++revision_;
}

bool ReplayRecorder::full() const {
    return replay_.actions.size() >= replay::kMaxActions;
}

// Does not test full() itself: the caller has to call begin() first when it is true, or the
// actions grow past kMaxActions.
void ReplayRecorder::played(const rules::Action& action, const rules::StepResult& result) {
    if (!result.events.accepted()) {
        return;
    }
    if (action.kind == rules::ActionKind::restart) {
        begin(result.state);
        return;
    }
    replay_.actions.push_back(action);
    replay_.result = replay::resultOf(result.state);
    ++revision_;
}

std::optional<rules::GameState> ReplayRecorder::reach(const replay::Replay& replay) {
    if (replay.rulesVersion != rules::kRulesVersion) {
        return std::nullopt;
    }
    rules::StepResult result{replay.start, {}};
    for (const rules::Action& action : replay.actions) {
        rules::step(result, action);
        // Recording keeps accepted actions only, so a refusal here means the actions do not fit
        // this start.
        if (!result.events.accepted()) {
            return std::nullopt;
        }
    }
    return result.state;
}

}  // namespace game
