// The tools: the hammer and the trash with their prices and steps, and the bomb's row.
#include <vector>

#include <gtest/gtest.h>

#include <rules/Game.hpp>

#include "RulesTestSupport.hpp"

using rules::Action;
using rulestest::boardOf;

namespace {

// No two equal dice touch, and tiles 0 to 2 hold a die for each of the three hammer uses. The free
// tiles in the last row leave room for the dice the trash deals.
const rulestest::BoardText kDice{"12121", "21212", "12121", "21212", "12..."};

}  // namespace

TEST(Tools, each_use_raises_its_own_price_by_its_step_and_a_new_game_sets_both_back) {
    struct Case {
        int priceStep;
        // Four prices describe three uses: the loops stop one short of the end, and the last entry
        // is the price left standing afterwards.
        std::vector<int> hammerPrices;  // the price of each use in turn, then the next one
        std::vector<int> trashPrices;
    };
    // With a step of 25, three uses cost 20 + 45 + 70 = 135 for each tool, 270 in all, so 730 of
    // the 1000 coins remain. With a step of 10 the hammer follows it (20, 30, 40), while the trash
    // rises by its minimum of 20 (20, 40, 60).
    const Case cases[] = {
        {25, {20, 45, 70, 95}, {20, 45, 70, 95}},
        {30, {20, 50, 80, 110}, {20, 50, 80, 110}},
        {10, {20, 30, 40, 50}, {20, 40, 60, 80}},  // the trash's step is at least 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priceStep);
        rules::Settings settings;
        settings.priceStep = c.priceStep;
        const int coins = 1000;
        rules::GameState state =
            rulestest::playing(boardOf(kDice), rulestest::pair(1, 2), settings, coins);
        rules::Events events;
        int spent = 0;
        for (std::size_t use = 0; use + 1 < c.hammerPrices.size(); ++use) {
            EXPECT_EQ(state.hammerPrice, c.hammerPrices[use]);
            // Each use takes the next tile in index order, since a tile already broken has no die
            // left for the hammer.
            rules::step(state, Action::hammer(rules::Tile::at(static_cast<int>(use))), events);
            ASSERT_TRUE(events.accepted());
            EXPECT_EQ(events.coinsSpent, c.hammerPrices[use]);
            spent += events.coinsSpent;
            EXPECT_EQ(state.coins, coins - spent);
            // Checked after every hammer use, so a price shared by both tools would show at once;
            // the check after the trash loop covers the other direction.
            EXPECT_EQ(state.trashPrice, 20) << "the hammer leaves the trash's price";
        }
        EXPECT_EQ(state.hammerPrice, c.hammerPrices.back());
        for (std::size_t use = 0; use + 1 < c.trashPrices.size(); ++use) {
            EXPECT_EQ(state.trashPrice, c.trashPrices[use]);
            rules::step(state, Action::trash(), events);
            ASSERT_TRUE(events.accepted());
            EXPECT_EQ(events.coinsSpent, c.trashPrices[use]);
            spent += events.coinsSpent;
            EXPECT_EQ(state.coins, coins - spent);
        }
        EXPECT_EQ(state.trashPrice, c.trashPrices.back());
        EXPECT_EQ(state.hammerPrice, c.hammerPrices.back()) << "the trash leaves the hammer's";

        // The game is not over here, so this also shows a restart in mid-game setting both prices
        // back without refunding what was spent.
        rules::step(state, Action::restart(), events);
        EXPECT_EQ(state.hammerPrice, 20);
        EXPECT_EQ(state.trashPrice, 20);
        EXPECT_EQ(state.coins, coins - spent) << "coins carry over to the next game";
    }
}

TEST(Tools, exactly_the_price_is_enough_and_leaves_no_coin) {
    for (const bool hammer : {true, false}) {
        // 20 coins match the start price of both tools, the edge where a check for more coins than
        // the price would refuse. Each tool gets a fresh state, because the first use leaves
        // nothing for a second.
        rules::GameState state = rulestest::playing(boardOf(kDice), rulestest::pair(1, 2), {}, 20);
        rules::Events events;
        rules::step(state, hammer ? Action::hammer({0, 0}) : Action::trash(), events);
        EXPECT_TRUE(events.accepted()) << (hammer ? "hammer" : "trash");
        EXPECT_EQ(state.coins, 0) << (hammer ? "hammer" : "trash");
    }
}

TEST(Tools, the_hammer_empties_one_tile_and_neither_scores_merges_nor_draws) {
    // Breaking the 4 leaves two 3s and a 3 around an empty tile: nothing merges by itself.
    rules::GameState state = rulestest::playing(
        boardOf({".....", "..3..", ".343.", ".....", "....."}), rulestest::pair(1, 2));
    const rules::GameState before = state;
    rules::Events events;
    // Asked first, so that a refusal is reported by its reason before the step is tried.
    ASSERT_EQ(rules::hammerAllowed(state), rules::Refusal::none);
    rules::step(state, Action::hammer({2, 2}), events);
    ASSERT_TRUE(events.accepted());
    // The three 3s touch the emptied tile but not one another, as they meet only at corners, so
    // they must all still be there.
    EXPECT_EQ(state.board, boardOf({".....", "..3..", ".3.3.", ".....", "....."}));
    EXPECT_EQ(state.score, before.score);
    EXPECT_EQ(state.merges, before.merges);
    EXPECT_EQ(state.compound, before.compound);
    // Equal generators mean the hammer leaves the sequence of coming dice as it was: using it
    // can't change what is dealt next.
    EXPECT_EQ(state.random, before.random) << "nothing is drawn";
    EXPECT_FALSE(events.spawned);
    EXPECT_TRUE(events.cascade.merges.empty());
}

TEST(Tools, the_trash_swaps_the_waiting_compound_for_a_single_die) {
    rules::Settings settings;
    settings.pairPercentage = 100;  // a pair wherever one may come: the trash's is single anyway
    // Both sizes are tried because the result must be one die whatever was waiting, a pair or a
    // single.
    for (const rules::Compound waiting : {rulestest::pair(1, 2), rulestest::single(2)}) {
        rules::GameState state = rulestest::playing(rules::Board{}, waiting, settings);
        rules::Events events;
        rules::step(state, Action::trash(), events);
        ASSERT_TRUE(events.accepted());
        EXPECT_TRUE(events.spawned);
        EXPECT_EQ(state.compound.size, 1);
        EXPECT_EQ(events.next, state.compound);
        EXPECT_EQ(state.board, rules::Board{}) << "the thrown dice leave no trace";
        EXPECT_EQ(state.score, 0);
    }
}

TEST(Tools, the_bomb_clears_its_row_scores_its_values_and_uses_one_charge) {
    struct Case {
        rulestest::BoardText before;
        int row;
        int points;
        // The row's values from left to right as they were before the blast, with 0 for an empty
        // tile.
        std::array<std::uint8_t, rules::kBoardSize> cleared;
        rulestest::BoardText after;
    };
    // The points are the sum of the values cleared: 3 + 5 + 5 = 13 for the first row and 5 * 7 =
    // 35 for the last. The first case fills the rows above and below too, to show that they stay
    // untouched.
    const Case cases[] = {
        {{"11.11", "22.22", "3.5.5", "44.44", "66.66"},
         2,
         13,
         {3, 0, 5, 0, 5},
         {"11.11", "22.22", ".....", "44.44", "66.66"}},
        {{".....", "2.2.2", ".....", ".....", "....."},
         0,
         0,
         {0, 0, 0, 0, 0},
         {".....", "2.2.2", ".....", ".....", "....."}},  // an empty row still uses a charge
        {{".....", ".....", ".....", ".....", "77777"},
         4,
         35,
         {7, 7, 7, 7, 7},
         {".....", ".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        rules::GameState state = rulestest::playing(boardOf(c.before), rulestest::pair(1, 2));
        // Starting from 2 charges and 40 points tells using one charge from using all, and adding
        // to the score from replacing it.
        state.bombs = 2;
        state.score = 40;
        const rules::GameState before = state;
        rules::Events events;
        rules::step(state, Action::bomb(c.row), events);
        ASSERT_TRUE(events.accepted());
        EXPECT_EQ(events.points, c.points);
        EXPECT_EQ(state.score, 40 + c.points);
        EXPECT_EQ(state.bombs, 1);
        EXPECT_EQ(events.clearedRow, c.cleared);
        EXPECT_EQ(state.board, boardOf(c.after));
        EXPECT_EQ(state.merges, before.merges) << "no merge follows the bomb";
        EXPECT_EQ(state.compound, before.compound);
        EXPECT_EQ(state.coins, before.coins) << "the bomb costs nothing";
    }
}
