// Dropping and turning the waiting compound, and every refusal: an action the rules refuse says
// why and leaves the whole state as it was.
#include <climits>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <rules/Game.hpp>

#include "RulesTestSupport.hpp"

using rules::Action;
using rules::Refusal;
using rules::Tile;
using rulestest::boardOf;

namespace {

// One die in the middle of the board, nothing that a drop next to it merges with.
const rulestest::BoardText kMiddleDie{".....", ".....", "..5..", ".....", "....."};

}  // namespace

// Starting on an empty board with a 1 and a 2 means nothing can merge, so both dice can still be
// read from their tiles after the drop. The fourth turn must bring the pair back to its first
// position.
TEST(Drop, a_pair_lands_its_second_die_where_its_turns_put_it) {
    struct Case {
        int turns;
        Tile second;
    };
    // Counter-clockwise on screen: right of the first, above, left, below, and round again.
    const Case cases[] = {{0, {3, 2}}, {1, {2, 1}}, {2, {1, 2}}, {3, {2, 3}}, {4, {3, 2}}};
    for (const Case& c : cases) {
        rules::GameState state = rulestest::playing(rules::Board{}, rulestest::pair(1, 2));
        rules::Events events;
        // The turns go through the same step as the drop, as a player's would, instead of setting
        // the turn field by hand.
        for (int i = 0; i < c.turns; ++i) {
            rules::step(state, Action::turn(), events);
            ASSERT_TRUE(events.accepted());
        }
        // The turn wraps at four: after four turns it reads 0 again, not 4.
        EXPECT_EQ(state.compound.turn, c.turns % 4);
        rules::step(state, Action::drop({2, 2}), events);
        ASSERT_TRUE(events.accepted()) << c.turns << " turns";
        ASSERT_EQ(events.placedCount, 2);
        // Turning never moves the first die; it lands on the tile the drop names, and only the
        // second die's place depends on the turn.
        EXPECT_EQ(events.placed[0], (Tile{2, 2}));
        EXPECT_EQ(events.placed[1], c.second) << c.turns << " turns";
        EXPECT_EQ(state.board.at({2, 2}), 1);
        EXPECT_EQ(state.board.at(c.second), 2);
        // The next compound waits unturned.
        EXPECT_TRUE(events.spawned);
        EXPECT_EQ(state.compound, events.next);
        EXPECT_EQ(state.compound.turn, 0);
    }
}

// Off the board and onto a die give the same refusal, tileTaken. The middle die at (2, 2) is
// approached from each side: a pair turned once and dropped at (2, 3) puts its second die one row
// up, on that die.
TEST(Drop, a_drop_onto_a_die_or_off_the_board_is_refused) {
    struct Case {
        const char* what;
        rules::Compound compound;
        Tile tile;
    };
    const Case cases[] = {
        {"a single onto a die", rulestest::single(2), {2, 2}},
        {"a single left of the board", rulestest::single(2), {-1, 0}},
        {"a single right of the board", rulestest::single(2), {5, 0}},
        {"a single above the board", rulestest::single(2), {0, -1}},
        {"a single below the board", rulestest::single(2), {0, 5}},
        {"a pair's first die onto a die", rulestest::pair(1, 2), {2, 2}},
        {"a pair's second die off the right edge", rulestest::pair(1, 2, 0), {4, 0}},
        {"a pair's second die off the top edge", rulestest::pair(1, 2, 1), {0, 0}},
        {"a pair's second die off the left edge", rulestest::pair(1, 2, 2), {0, 3}},
        {"a pair's second die off the bottom edge", rulestest::pair(1, 2, 3), {3, 4}},
        {"a pair's second die onto a die, unturned", rulestest::pair(1, 2, 0), {1, 2}},
        {"a pair's second die onto a die, turned once", rulestest::pair(1, 2, 1), {2, 3}},
        {"a pair's second die onto a die, turned twice", rulestest::pair(1, 2, 2), {3, 2}},
        {"a pair's second die onto a die, turned three times", rulestest::pair(1, 2, 3), {2, 1}},
    };
    for (const Case& c : cases) {
        rules::GameState state = rulestest::playing(boardOf(kMiddleDie), c.compound);
        // Kept for comparing the whole state. When only the second die of a pair does not fit, the
        // first must not stay behind on the board.
        const rules::GameState before = state;
        rules::Events events;
        rules::step(state, Action::drop(c.tile), events);
        EXPECT_EQ(events.refusal, Refusal::tileTaken) << c.what;
        EXPECT_EQ(state, before) << c.what;
        EXPECT_EQ(events.placedCount, 0) << c.what;
        EXPECT_FALSE(events.spawned) << c.what;
    }
    // A pair whose second die just fits at the edge is taken.
    rules::GameState state = rulestest::playing(boardOf(kMiddleDie), rulestest::pair(1, 2, 0));
    rules::Events events;
    // The first die goes to column 3 and the second to column 4, the last one, in the bottom row.
    rules::step(state, Action::drop({3, 4}), events);
    EXPECT_TRUE(events.accepted());
}

// The tiles a drop would fill, asked before the drop, are the ones it fills, and none exactly
// where the drop is refused: for every first tile on the board and one tile around it, a single
// and a pair in every turn, an ended game and no compound.
TEST(Drop, the_tiles_a_drop_would_fill_are_the_ones_it_fills) {
    struct Case {
        const char* what;
        rules::Compound compound;
        bool over;
    };
    // The last two cases are refused wherever the drop is aimed, for lack of a compound or because
    // the game is over, so the preview must be empty for them even above free tiles.
    const Case cases[] = {
        {"a single", rulestest::single(2), false},
        {"a pair", rulestest::pair(1, 2, 0), false},
        {"a pair turned once", rulestest::pair(1, 2, 1), false},
        {"a pair turned twice", rulestest::pair(1, 2, 2), false},
        {"a pair turned three times", rulestest::pair(1, 2, 3), false},
        {"no compound", rules::Compound{}, false},
        {"an ended game", rulestest::single(2), true},
    };
    for (const Case& c : cases) {
        // Running from -1 up to and including the board size adds a ring of tiles outside the
        // board, which gives 7 by 7 first tiles for each case.
        for (int row = -1; row <= rules::kBoardSize; ++row) {
            for (int column = -1; column <= rules::kBoardSize; ++column) {
                const Tile first{column, row};
                rules::GameState state = rulestest::playing(boardOf(kMiddleDie), c.compound);
                // Set after the helper has run, since its restart would leave the game in play.
                state.over = c.over;
                // Asked before the step, because an accepted drop fills the tiles and replaces the
                // waiting compound, and the answer would then be about another drop.
                const std::optional<rules::DropTiles> preview = rules::dropTiles(state, first);
                rules::Events events;
                rules::step(state, Action::drop(first), events);
                // This checks both directions at once: no preview for a drop that is refused, and
                // no missing preview for one that is accepted.
                ASSERT_EQ(preview.has_value(), events.accepted())
                    << c.what << " at " << column << "," << row;
                if (preview) {
                    ASSERT_EQ(preview->count, events.placedCount) << c.what;
                    EXPECT_EQ(preview->tiles[0], events.placed[0]) << c.what;
                    // For a single die the second entry carries no tile to compare.
                    if (preview->count == 2) {
                        EXPECT_EQ(preview->tiles[1], events.placed[1]) << c.what;
                    }
                }
            }
        }
    }
}

// Each case changes a common starting state just enough to bring about one refusal, then compares
// the state with a copy taken before the action.
TEST(Refusal, a_refused_action_says_why_and_leaves_the_whole_state_as_it_was) {
    using Setup = std::function<void(rules::GameState&)>;
    const Setup none = [](rules::GameState&) {};
    // An empty compound stands for nothing waiting, which is the state before a spawn.
    const Setup noCompound = [](rules::GameState& s) { s.compound = {}; };
    const Setup over = [](rules::GameState& s) { s.over = true; };
    struct Case {
        const char* what;
        Setup setup;
        Action action;
        Refusal refusal;
    };
    // The limits are tried one step past what is allowed: a price less one coin, rows -1 and 5,
    // and a payout of 6 where only 5 more fit in an int. The hammer off the board is refused as
    // noDie, like an empty tile, whereas a bomb row off the board is badAction.
    const Case cases[] = {
        {"a drop with nothing waiting", noCompound, Action::drop({0, 0}), Refusal::noCompound},
        {"a turn with nothing waiting", noCompound, Action::turn(), Refusal::noCompound},
        {"the trash with nothing waiting", noCompound, Action::trash(), Refusal::noCompound},
        {"a turn of a single die", [](rules::GameState& s) { s.compound = rulestest::single(3); },
         Action::turn(), Refusal::badAction},
        {"the hammer one coin short", [](rules::GameState& s) { s.coins = s.hammerPrice - 1; },
         Action::hammer({2, 2}), Refusal::notEnoughCoins},
        {"the hammer on an empty tile", none, Action::hammer({0, 0}), Refusal::noDie},
        {"the hammer off the board", none, Action::hammer({5, 2}), Refusal::noDie},
        {"the hammer on an empty board", [](rules::GameState& s) { s.board.clear(); },
         Action::hammer({2, 2}), Refusal::noDie},
        {"the trash one coin short", [](rules::GameState& s) { s.coins = s.trashPrice - 1; },
         Action::trash(), Refusal::notEnoughCoins},
        {"the bomb with no charge", [](rules::GameState& s) { s.bombs = 0; }, Action::bomb(2),
         Refusal::noBomb},
        {"the bomb above the board", none, Action::bomb(-1), Refusal::badAction},
        {"the bomb below the board", none, Action::bomb(5), Refusal::badAction},
        {"a negative payout", none, Action::payout(-1), Refusal::badAction},
        {"a payout past the largest count of coins",
         [](rules::GameState& s) { s.coins = INT_MAX - 5; }, Action::payout(6), Refusal::badAction},
        {"a spawn of no known type", none, Action{rules::ActionKind::spawn, {}, 3},
         Refusal::badAction},
        {"a spawn of a negative type", none, Action{rules::ActionKind::spawn, {}, -1},
         Refusal::badAction},
        {"a drop after the game ended", over, Action::drop({0, 0}), Refusal::gameOver},
        {"a turn after the game ended", over, Action::turn(), Refusal::gameOver},
        {"the hammer after the game ended", over, Action::hammer({2, 2}), Refusal::gameOver},
        {"the trash after the game ended", over, Action::trash(), Refusal::gameOver},
        {"the bomb after the game ended", over, Action::bomb(2), Refusal::gameOver},
    };
    for (const Case& c : cases) {
        // A pair waits by default because a single die cannot be turned; the case about a single
        // die replaces it.
        rules::GameState state = rulestest::playing(boardOf(kMiddleDie), rulestest::pair(1, 2));
        // One charge is given so that the bomb cases with a bad row or an ended game are refused
        // for that reason and not for lack of a bomb.
        state.bombs = 1;
        // Runs after the charge is set, so the case without a charge can take it away again.
        c.setup(state);
        // Copied after the setup, otherwise the setup's own changes would count as changes made by
        // the refused action.
        const rules::GameState before = state;
        rules::Events events;
        rules::step(state, c.action, events);
        EXPECT_EQ(events.refusal, c.refusal) << c.what;
        EXPECT_FALSE(events.accepted()) << c.what;
        EXPECT_EQ(state, before) << c.what;
        EXPECT_FALSE(events.spawned) << c.what;
        EXPECT_EQ(events.points + events.coinsSpent + events.coinsPaid, 0) << c.what;
    }
}

// The counterpart of the refusals above: these two actions are accepted although the game is over,
// and the payout needs no waiting compound either.
TEST(Refusal, a_payout_up_to_the_largest_count_of_coins_and_a_restart_play_after_the_game_ended) {
    rules::GameState state = rulestest::playing(boardOf(kMiddleDie), rules::Compound{});
    state.over = true;
    // Leaves room for exactly 100 coins, so the payout lands on the largest int and is still
    // accepted.
    state.coins = INT_MAX - 100;
    rules::Events events;
    rules::step(state, Action::payout(100), events);
    EXPECT_TRUE(events.accepted());
    EXPECT_EQ(state.coins, INT_MAX);
    // The restart acts on the ended state itself and must clear the flag that refuses drops, turns
    // and tools.
    rules::step(state, Action::restart(), events);
    EXPECT_TRUE(events.accepted());
    EXPECT_FALSE(state.over);
}
