// Verifying a replay plays it on the rules and names the first action refused or the first
// figure that differs.
#include <string>

#include <gtest/gtest.h>
#include <replay/ReplayFile.hpp>
#include <replay/Verify.hpp>

#include "ReplayTestSupport.hpp"

namespace {

// Verifying plays the actions again from the recorded start, so the state reached has to yield the
// recorded result. A verdict that agrees has an empty message.
TEST(Verify, a_played_game_agrees_with_its_result) {
    for (std::uint64_t seed : {1u, 4u, 12345u}) {
        const replay::Replay game = replaytest::playedGame(seed);
        const replay::Verdict verdict = replay::verify(game);
        EXPECT_TRUE(verdict.agrees()) << verdict.message(game);
        // playedGame can also stop at its limit of drops; these seeds must play on until the game
        // is over.
        EXPECT_TRUE(verdict.reached.over);
        EXPECT_EQ(replay::resultOf(verdict.reached), game.result);
        EXPECT_EQ(verdict.message(game), "");
    }
}

// Covers two refusals, one in the middle of the actions and one after the last, each with its
// index and the action's text in the message.
TEST(Verify, the_first_action_the_rules_refuse_is_named_with_its_index) {
    replay::Replay game = replaytest::playedGame(2);
    // A second drop onto the tile the first one filled.
    std::size_t drop = 0;
    // Other actions may come before the first drop, so its index is searched for.
    while (game.actions[drop].kind != rules::ActionKind::drop) {
        ++drop;
    }
    // The copy goes right behind the original, so nothing can free the tile in between. If the
    // first drop is action 2, the refused one is action 3.
    game.actions.insert(game.actions.begin() + static_cast<long>(drop) + 1, game.actions[drop]);
    // An action's text gives the column before the row: column 2, row 0 reads "d20".
    const std::string tile = std::to_string(game.actions[drop].tile.column) +
                             std::to_string(game.actions[drop].tile.row);
    const replay::Verdict verdict = replay::verify(game);
    EXPECT_EQ(verdict.outcome, replay::Verdict::Outcome::refused);
    EXPECT_EQ(verdict.index, drop + 1);
    EXPECT_EQ(verdict.message(game), "actions[" + std::to_string(drop + 1) + "] \"d" + tile +
                                         "\" cannot be played: a tile is taken or off the board");
    // An action after the end of the game.
    replay::Replay after = replaytest::playedGame(2);
    // The game ended with the action before, so the refused turn is the last one, at size - 1.
    after.actions.push_back(rules::Action::turn());
    EXPECT_EQ(replay::verify(after).message(after),
              "actions[" + std::to_string(after.actions.size() - 1) +
                  "] \"t\" cannot be played: the game is over");
}

// Each case alters one figure of a fresh game's result and leaves the actions alone, so they all
// play and only the comparison at the end can fail.
TEST(Verify, the_first_recorded_figure_that_differs_is_named) {
    struct Case {
        const char* name;
        void (*change)(replay::Result&);
        const char* message;
    };
    const Case cases[] = {
        {"score", [](replay::Result& r) { r.score += 1; }, "result.score differs: recorded "},
        {"coins", [](replay::Result& r) { r.coins = 0; }, "result.coins differs: recorded 0"},
        {"merges", [](replay::Result& r) { r.merges += 2; }, "result.merges differs: recorded "},
        {"board",
         [](replay::Result& r) {
             // No die in a replay file goes past 7, so 9 differs from whatever the game left
             // there. The message names the row, 2, not the column.
             r.board.set({4, 2}, 9);
         },
         "result.board[2] differs: recorded "},
        {"over", [](replay::Result& r) { r.over = false; },
         "result.over differs: recorded false, replayed true"},
    };
    for (const Case& c : cases) {
        replay::Replay game = replaytest::playedGame(8);
        c.change(game.result);
        const replay::Verdict verdict = replay::verify(game);
        EXPECT_EQ(verdict.outcome, replay::Verdict::Outcome::differs) << c.name;
        // rfind from position 0 matches only at the start of the message; the replayed figures
        // after it depend on the game.
        EXPECT_EQ(verdict.message(game).rfind(c.message, 0), 0u) << verdict.message(game);
    }
}

// Both prices start 7 below the largest int, so a rise of more than 7 would overflow unless it is
// capped.
TEST(Verify, prices_at_the_end_of_int_stay_there) {
    replay::Replay game;
    game.start = rules::newGame(rules::Settings{}, 1, 2147483647);
    game.start.hammerPrice = 2147483640;
    game.start.trashPrice = 2147483640;
    // The drop gives the hammer a die to hit. The payout refills the purse after the hammer's
    // price, so that the trash can be paid for too.
    game.actions = {rules::Action::spawn(rules::CompoundType::pair), rules::Action::drop({0, 0}),
                    rules::Action::hammer({0, 0}), rules::Action::payout(2147483640),
                    rules::Action::trash()};
    const replay::Verdict verdict = replay::verify(game);
    // The result was never filled in, so it differs. That outcome also shows that all five actions
    // were accepted, since a refused one would give Outcome::refused.
    EXPECT_EQ(verdict.outcome, replay::Verdict::Outcome::differs) << verdict.message(game);
    EXPECT_EQ(verdict.reached.hammerPrice, 2147483647);
    EXPECT_EQ(verdict.reached.trashPrice, 2147483647);
}

}  // namespace
