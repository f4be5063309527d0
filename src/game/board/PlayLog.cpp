/*
 * Logs actions and set-ups from a start state and plays them again through the rules in their
 * recorded order.
 */
#include <game/board/PlayLog.hpp>

namespace game {

void PlayLog::begin(const rules::GameState& state) {
    start_ = state;
    actions_.clear();
    setUps_.clear();
}

void PlayLog::add(const rules::Action& action, const rules::GameState& before) {
    if (actions_.size() >= kMaxActions) {
        begin(before);
    }
    actions_.push_back(action);
}

void PlayLog::setUp(const rules::GameState& state) {
    setUps_.push_back({actions_.size(), state});
}

rules::GameState PlayLog::replay() const {
    rules::StepResult result{start_, {}};
    std::size_t nextSetUp = 0;
    for (std::size_t i = 0; i <= actions_.size(); ++i) {
        // With two actions logged, i = 0 applies set-ups made before the first and i = 2 those
        // made after the last. Of several at one count, the last wins.
        while (nextSetUp < setUps_.size() && setUps_[nextSetUp].after == i) {
            result.state = setUps_[nextSetUp++].state;
        }
        if (i < actions_.size()) {
            rules::step(result, actions_[i]);
        }
    }
    return result.state;
}

}  // namespace game
