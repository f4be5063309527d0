// The merge cascade after a drop: which tiles are checked in which order, what each merge takes,
// scores and makes, and the board it leaves.
#include <vector>

#include <gtest/gtest.h>

#include <rules/Cascade.hpp>
#include <rules/Game.hpp>

#include "RulesTestSupport.hpp"

using rules::Direction;
using rules::Tile;
using rulestest::boardOf;

namespace {

// One examination of a tile by the cascade. A tile that merges is examined again with its raised
// value, so the same tile can stand in the list several times: merges 0 and 1, then -1 when
// nothing more matches.
struct ExpectedCheck {
    Tile tile;
    int merge;  // -1: no merge
};

// One merge as the tests write it down. The value is the one the group had before it was raised,
// and the points are that value times the size, so three 3s give 9.
struct ExpectedMerge {
    Tile kept;
    int value;
    // Counts the kept tile along with those that are emptied into it.
    int size;
    int points;
    bool makesBomb;
};

}  // namespace

// The order holds indices into the values, not the values themselves: for 7 and 1 it is 1, 0,
// because the second die is the lower.
TEST(Cascade, the_checking_order_takes_the_lower_value_first_and_on_a_tie_the_second) {
    struct Case {
        std::array<int, 2> values;
        int count;
        std::array<int, 2> expected;
    };
    const Case cases[] = {
        {{1, 2}, 2, {0, 1}}, {{2, 1}, 2, {1, 0}},  {{3, 3}, 2, {1, 0}},
        {{7, 1}, 2, {1, 0}}, {{5, 0}, 1, {0, -1}},
    };
    for (const Case& c : cases) {
        // Filled with -1 beforehand, so that for a single die the second entry shows whether it
        // was left unset. The 0 beside the 5 in the last case lies beyond the count and must not
        // be ordered, though it is the lower number.
        std::array<int, 2> order{-1, -1};
        rules::checkingOrder(c.values.data(), c.count, order.data());
        EXPECT_EQ(order, c.expected) << c.values[0] << ", " << c.values[1];
    }
}

// Each case drops a compound through `step` and reads the cascade from its events.
TEST(Cascade, a_drop_checks_merges_and_leaves_the_board_as_the_rules_say) {
    // The board before the drop does not hold the dropped dice. The drop names the first die's
    // tile, and as the pairs here are unturned, the second lands one column to the right.
    struct Case {
        const char* what;
        rulestest::BoardText before;
        rules::Compound compound;
        Tile drop;
        std::vector<ExpectedCheck> checks;
        std::vector<ExpectedMerge> merges;
        rulestest::BoardText after;
    };
    // In the first case the 3 at (2, 2) joins its two neighbours for 9 points and becomes a 4.
    // That 4 joins the two above it for 12 and becomes a 5. The 5s at (1, 1) and (3, 1) touch it
    // only at corners, so the third check finds nothing. The cases that make a bomb end on the
    // merge itself: the kept tile is emptied too, and no closing check with -1 follows.
    const Case cases[] = {
        // Tiles are (column, row) here; the 3s lie at (1, 2) and (3, 2), the 4s at (2, 1), (2, 0).
        {"a 3 between two 3s below two 4s: two merges, 21 points, a 5 left",
         {"6.4.6", ".545.", ".3.3.", "21212", "12121"},
         rulestest::single(3),
         {2, 2},
         {{{2, 2}, 0}, {{2, 2}, 1}, {{2, 2}, -1}},
         {{{2, 2}, 3, 3, 9, false}, {{2, 2}, 4, 3, 12, false}},
         {"6...6", ".5.5.", "..5..", "21212", "12121"}},
        {"a 7 beside two 7s with a 1: the 1 is checked first, the 7s make a bomb",
         {"12121", "21212", "1.2.1", ".....", "77..."},
         rulestest::pair(7, 1),
         {1, 3},
         {{{2, 3}, -1}, {{1, 3}, 0}},
         {{{1, 3}, 7, 3, 21, true}},
         {"12121", "21212", "1.2.1", "..1..", "....."}},
        {"a drop that touches no equal die: each tile checked once, nothing scored",
         {".....", ".....", ".....", ".....", "....."},
         rulestest::pair(1, 2),
         {2, 2},
         {{{2, 2}, -1}, {{3, 2}, -1}},
         {},
         {".....", ".....", "..12.", ".....", "....."}},
        {"a group of two does not merge",
         {".....", ".....", "..4..", ".....", "....."},
         rulestest::single(4),
         {2, 3},
         {{{2, 3}, -1}},
         {},
         {".....", ".....", "..4..", "..4..", "....."}},
        {"a group of five raises the kept tile once and scores five times its value",
         {".....", "..2..", ".2.2.", "..2..", "....."},
         rulestest::single(2),
         {2, 2},
         {{{2, 2}, 0}, {{2, 2}, -1}},
         {{{2, 2}, 2, 5, 10, false}},
         {".....", ".....", "..3..", ".....", "....."}},
        {"a group of four in an L raises once",
         {".....", ".5...", ".5...", "..5..", "....."},
         rulestest::single(5),
         {1, 3},
         {{{1, 3}, 0}, {{1, 3}, -1}},
         {{{1, 3}, 5, 4, 20, false}},
         {".....", ".....", ".....", ".6...", "....."}},
        {"two dropped tiles that both merge: the lower cascades to its end before the other",
         {".....", ".3...", "3..11", ".....", "....."},
         rulestest::pair(3, 1),
         {1, 2},
         {{{2, 2}, 0}, {{2, 2}, -1}, {{1, 2}, 1}, {{1, 2}, -1}},
         {{{2, 2}, 1, 3, 3, false}, {{1, 2}, 3, 3, 9, false}},
         {".....", ".....", ".42..", ".....", "....."}},
        {"equal dropped values: the second is checked first and keeps the merge",
         {".....", ".....", "...2.", ".....", "....."},
         rulestest::pair(2, 2),
         {1, 2},
         {{{2, 2}, 0}, {{2, 2}, -1}},
         {{{2, 2}, 2, 3, 6, false}},
         {".....", ".....", "..3..", ".....", "....."}},
        {"a merge raising the first tile to the other's value consumes the other, which leaves "
         "the list",
         {".....", ".2...", "1....", ".1...", "....."},
         rulestest::pair(1, 2),
         {1, 2},
         {{{1, 2}, 0}, {{1, 2}, 1}, {{1, 2}, -1}},
         {{{1, 2}, 1, 3, 3, false}, {{1, 2}, 2, 3, 6, false}},
         {".....", ".....", ".3...", ".....", "....."}},
        {"a 6 making a 7 beside two 7s: the bomb comes in the same cascade and ends it",
         {"..7..", "..7..", ".6.6.", ".....", "....."},
         rulestest::single(6),
         {2, 2},
         {{{2, 2}, 0}, {{2, 2}, 1}},
         {{{2, 2}, 6, 3, 18, false}, {{2, 2}, 7, 3, 21, true}},
         {".....", ".....", ".....", ".....", "....."}},
        {"four 7s make one bomb",
         {".....", ".....", ".7.7.", "..7..", "....."},
         rulestest::single(7),
         {2, 2},
         {{{2, 2}, 0}},
         {{{2, 2}, 7, 4, 28, true}},
         {".....", ".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This helper starts a game with a restart and opens the range of values, so the 7s in
        // these boards are allowed.
        rules::GameState state = rulestest::playing(boardOf(c.before), c.compound);
        // Taken after the setup and before the drop, so the totals below are compared as
        // differences made by this one step.
        const rules::GameState before = state;
        rules::Events events;
        rules::step(state, rules::Action::drop(c.drop), events);
        ASSERT_TRUE(events.accepted());

        // The sizes are asserted first because the loops index both lists by the expected length.
        ASSERT_EQ(events.cascade.checks.size(), c.checks.size());
        for (std::size_t i = 0; i < c.checks.size(); ++i) {
            EXPECT_EQ(events.cascade.checks[i].tile, c.checks[i].tile) << "check " << i;
            EXPECT_EQ(events.cascade.checks[i].merge, c.checks[i].merge) << "check " << i;
        }
        ASSERT_EQ(events.cascade.merges.size(), c.merges.size());
        // Totals of the expected merges. They are checked against the event's points and the
        // state's own counters, so a merge that is listed but not counted would show.
        int points = 0;
        int bombs = 0;
        for (std::size_t i = 0; i < c.merges.size(); ++i) {
            const rules::Merge& merge = events.cascade.merges[i];
            EXPECT_EQ(merge.kept(), c.merges[i].kept) << "merge " << i;
            EXPECT_EQ(merge.value, c.merges[i].value) << "merge " << i;
            EXPECT_EQ(merge.group.size, c.merges[i].size) << "merge " << i;
            EXPECT_EQ(merge.points, c.merges[i].points) << "merge " << i;
            EXPECT_EQ(merge.makesBomb, c.merges[i].makesBomb) << "merge " << i;
            // The raised value is one more than the merged value whatever the group's size: five
            // 2s make a 3, not something higher. It is 8 even for a merge of 7s, although no die
            // is left on the board then.
            EXPECT_EQ(merge.raisedValue, c.merges[i].value + 1) << "merge " << i;
            points += c.merges[i].points;
            bombs += c.merges[i].makesBomb ? 1 : 0;
        }
        // The whole board is compared, which also catches changes to tiles outside the merged
        // groups.
        EXPECT_EQ(state.board, boardOf(c.after));
        EXPECT_EQ(events.points, points);
        EXPECT_EQ(state.score, before.score + points);
        EXPECT_EQ(state.merges, before.merges + static_cast<int>(c.merges.size()));
        EXPECT_EQ(state.bombs, before.bombs + bombs);
        EXPECT_EQ(state.coins, before.coins) << "merging earns no coins";
    }
}

// This calls the cascade directly instead of going through a step, because the shared helper opens
// the range to its top and would hide the widening. The board therefore already holds the dropped
// 3 at (2, 2).
TEST(Cascade, each_merge_lists_its_tiles_flowing_toward_the_kept_tile_and_widens_the_range) {
    // The first worked drop on the cascade itself, with the range at its start (1 to 2).
    rules::Board board = boardOf({"6.4.6", ".545.", ".333.", "21212", "12121"});
    rules::ValueRange range;
    rules::CascadeResult result;
    // The cascade is told which tiles are new and how many there are; it reads their values from
    // the board.
    const Tile dropped[] = {{2, 2}};
    rules::cascade(board, range, dropped, 1, result);

    // Both merges are indexed below, so a different count has to stop the test here.
    ASSERT_EQ(result.merges.size(), 2u);
    const std::vector<rules::GroupTile> first(result.merges[0].group.begin(),
                                              result.merges[0].group.end());
    EXPECT_EQ(first, (std::vector<rules::GroupTile>{{{2, 2}, Direction::root},
                                                    {{1, 2}, Direction::right},
                                                    {{3, 2}, Direction::left}}));
    const std::vector<rules::GroupTile> second(result.merges[1].group.begin(),
                                               result.merges[1].group.end());
    // (2, 0) follows (2, 1), which follows the kept tile.
    EXPECT_EQ(second, (std::vector<rules::GroupTile>{{{2, 2}, Direction::root},
                                                     {{2, 1}, Direction::bottom},
                                                     {{2, 0}, Direction::bottom}}));
    // A value above the range's upper end widens it by one step, never more.
    EXPECT_EQ(result.merges[0].highestAfter, 3);
    // The first merge makes a 4 while the upper end is 2, and the end moves only to 3. The second
    // makes a 5 and moves it to 4, so each merge records the end as it stood after that merge.
    EXPECT_EQ(result.merges[1].highestAfter, 4);
    EXPECT_EQ(range.highest, 4);

    // The result is appended to; a cleared one starts empty again.
    result.clear();
    EXPECT_TRUE(result.checks.empty());
    EXPECT_TRUE(result.merges.empty());
}
