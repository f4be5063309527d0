// The log of what the game played through the rules: it replays to the game it recorded, and a
// game of endless actions keeps it bounded without losing that.
#include <gtest/gtest.h>

#include <game/board/PlayLog.hpp>
#include <rules/Game.hpp>

TEST(PlayLog, a_game_of_endless_turns_keeps_a_bounded_log_that_still_replays_to_it) {
    rules::GameState state = rules::newGame({}, 7, 100);
    state.compound.size = 2;
    state.compound.values = {2, 3};
    game::PlayLog log;
    log.begin(state);
    rules::Events events;
    const std::size_t played = game::PlayLog::kMaxActions * 2 + 5;
    for (std::size_t i = 0; i < played; ++i) {
        const rules::Action action =
            i % 7 == 6 ? rules::Action::hammer({0, 0}) : rules::Action::turn();
        log.add(action, state);
        rules::step(state, action, events);
    }
    EXPECT_LE(log.actions().size(), game::PlayLog::kMaxActions);
    EXPECT_EQ(log.replay(), state);
}
