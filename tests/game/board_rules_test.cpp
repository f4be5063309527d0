// The board's pure rules over plain data, with no scene: neighbour lookup, the match finder, the
// checking order, the drop's acceptance test and the camera fit.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <game/board/BoardView.hpp>
#include <game/board/CameraFit.hpp>
#include <game/board/TileFinder.hpp>
#include <game/dice/DropRule.hpp>
#include <game/merge/Merger.hpp>
#include <game/merge/TileChecker.hpp>

#include "GameTestSupport.hpp"

namespace {

using game::FindDirection;
using game::TilePosition;
using Found = std::optional<TilePosition>;

// Builds the plain board the rule functions take, cell by cell, from five rows of text. Positions
// are {column, row}, so the text row is the second coordinate.
game::BoardView view(const gametest::BoardText& rows) {
    game::BoardView board;
    for (int row = 0; row < game::kBoardSize; ++row) {
        for (int column = 0; column < game::kBoardSize; ++column) {
            board.setValue({column, row}, gametest::valueAt(rows, column, row));
        }
    }
    return board;
}

}  // namespace

// Runs each neighbour function from a table, once past an edge and once inside the board, then
// checks the lookup that takes the direction as an argument.
TEST(BoardRules, neighbours_are_found_by_index_and_none_past_the_edges) {
    using namespace game::TileFinder;
    struct Case {
        const char* name;
        // The pointer's type picks the overload that takes a TilePosition and returns an optional,
        // since TileFinder also has lookups taking a column and a row.
        Found (*find)(TilePosition);
        TilePosition at;
        Found expected;
    };
    // Row 0 is the top row, so going up lowers the row: the tile above {2, 1} is {2, 0}. Diagonals
    // change both coordinates, and leaving the board by either one gives no tile.
    const Case cases[] = {
        {"left of the first column", FindLeft, {0, 2}, std::nullopt},
        {"above the top row", FindTop, {3, 0}, std::nullopt},
        {"right of the last column", FindRight, {4, 1}, std::nullopt},
        {"below the bottom row", FindBottom, {2, 4}, std::nullopt},
        {"top-left of the first column", FindTopLeft, {0, 3}, std::nullopt},
        {"top-right of the top row", FindTopRight, {2, 0}, std::nullopt},
        {"bottom-left of the bottom row", FindBottomLeft, {2, 4}, std::nullopt},
        {"bottom-right past the last column", FindBottomRight, {4, 2}, std::nullopt},
        {"bottom-right into the corner", FindBottomRight, {3, 3}, TilePosition{4, 4}},
        {"the tile above on screen", FindTop, {2, 1}, TilePosition{2, 0}},
        {"the tile below", FindBottom, {2, 1}, TilePosition{2, 2}},
        {"left", FindLeft, {3, 3}, TilePosition{2, 3}},
        {"right", FindRight, {0, 0}, TilePosition{1, 0}},
        {"top-left", FindTopLeft, {1, 1}, TilePosition{0, 0}},
        {"top-right", FindTopRight, {3, 4}, TilePosition{4, 3}},
        {"bottom-left", FindBottomLeft, {1, 0}, TilePosition{0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.find(c.at), c.expected) << c.name;
    }
    EXPECT_EQ(Find({2, 2}, FindDirection::top), Found(TilePosition{2, 1}));
    // The root direction stands for no step at all, so it has no neighbour even in the middle of
    // the board.
    EXPECT_EQ(Find({2, 2}, FindDirection::root), std::nullopt);
}

TEST(BoardRules, the_way_back_swaps_left_and_right_and_top_and_bottom) {
    // The result is optional because a value outside the enum has no opposite; the cast 7 covers
    // that. Root is its own opposite.
    const std::pair<FindDirection, std::optional<FindDirection>> cases[] = {
        {FindDirection::left, FindDirection::right}, {FindDirection::right, FindDirection::left},
        {FindDirection::top, FindDirection::bottom}, {FindDirection::bottom, FindDirection::top},
        {FindDirection::root, FindDirection::root},  {static_cast<FindDirection>(7), std::nullopt},
    };
    for (const auto& [step, back] : cases) {
        EXPECT_EQ(game::opposite(step), back) << static_cast<int>(step);
    }
}

// The background is a checkerboard of 1s and 2s, so only the cases' own values group.
TEST(BoardRules, the_match_finder_walks_equal_neighbours_breadth_first_and_marks_the_way_back) {
    // One tile the finder is expected to add, listed in the order it is taken.
    struct Step {
        TilePosition at;
        FindDirection wayBack;  // what the tile stores: back toward the tile it was found from
    };
    struct Case {
        const char* name;
        gametest::BoardText board;
        TilePosition start;
        std::vector<Step> taken;  // after the start tile, in order
    };
    using D = FindDirection;
    // The expected order fixes how neighbours are examined: left comes before right in the row
    // cases, and right before bottom in the block and corner cases. Diagonal tiles are not reached
    // directly, so the block's far corner comes through a side neighbour. A different value stops
    // the walk, which is why the two 3s around a 4 never join. Empty tiles group with each other
    // when the start is empty.
    const Case cases[] = {
        {"a lone die", {"12121", "21212", "12521", "21212", "12121"}, {2, 2}, {}},
        {"three in a row from the middle",
         {"12121", "21212", "13331", "21212", "12121"},
         {2, 2},
         {{{1, 2}, D::right}, {{3, 2}, D::left}}},
        {"three in a row from an end",
         {"12121", "21212", "13331", "21212", "12121"},
         {1, 2},
         {{{2, 2}, D::left}, {{3, 2}, D::left}}},
        // D, below R and right of B, is taken from R (examined before B), so it points up.
        {"a 2 x 2 block from its top-left corner",
         {"12121", "24412", "14421", "21212", "12121"},
         {1, 1},
         {{{2, 1}, D::left}, {{1, 2}, D::top}, {{2, 2}, D::top}}},
        {"3, 4, 3 from the left 3", {"12121", "21212", "13431", "21212", "12121"}, {1, 2}, {}},
        {"3, 4, 3 from the right 3", {"12121", "21212", "13431", "21212", "12121"}, {3, 2}, {}},
        {"a corner start",
         {"66121", "61212", "12121", "21212", "12121"},
         {0, 0},
         {{{1, 0}, D::left}, {{0, 1}, D::top}}},
        {"a bottom-right corner start",
         {"12121", "21212", "12121", "21233", "12113"},
         {4, 4},
         {{{4, 3}, D::bottom}, {{3, 3}, D::right}}},
        {"an empty start with one empty neighbour",
         {"12121", "21212", "12..1", "21212", "12121"},
         {2, 2},
         {{{3, 2}, D::left}}},
        {"an isolated empty start", {"12121", "21212", "12.21", "21212", "12121"}, {2, 2}, {}},
        {"a die never takes the empty tiles around it",
         {"12121", "21.12", "1.3.1", "21.12", "12121"},
         {2, 2},
         {}},
        {"an L of five, breadth first",
         {"12121", "25212", "15121", "25552", "12121"},
         {1, 1},
         {{{1, 2}, D::top}, {{1, 3}, D::top}, {{2, 3}, D::left}, {{3, 3}, D::left}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<game::TileChecker::MatchedTile> found =
            game::TileChecker::GetMatchingTileList(view(c.board), c.start);
        // This has to be a fatal check, because the loop below indexes found by the length of
        // taken and would read past the end of a shorter result.
        ASSERT_EQ(found.size(), c.taken.size() + 1);
        EXPECT_EQ(found[0].position, c.start);
        // The start tile was reached from nowhere, so its step is root.
        EXPECT_EQ(found[0].step, FindDirection::root);
        for (std::size_t i = 0; i < c.taken.size(); ++i) {
            EXPECT_EQ(found[i + 1].position, c.taken[i].at) << "tile " << i + 1;
            // The finder reports the step taken forward, and the table holds the reverse. In the 2
            // x 2 case the last tile is entered by stepping down from {2, 1}, so its way back is
            // top.
            EXPECT_EQ(game::opposite(found[i + 1].step), c.taken[i].wayBack) << "tile " << i + 1;
        }
    }
}

// The result is a list of indices into the dropped values, not the values themselves.
TEST(BoardRules, the_checking_order_puts_lower_values_first_and_the_second_of_a_tie_first) {
    struct Case {
        const char* name;
        std::vector<int> values;  // in the order dropped
        std::vector<std::size_t> order;
    };
    // Trace of 5, 3, 6, 4: the 3 at index 1 goes ahead of the 5 at index 0, then 6 and 4 follow in
    // drop order, giving 1, 0, 2, 3. The result is therefore not a full sort.
    const Case cases[] = {
        {"none", {}, {}},
        {"one tile", {4}, {0}},
        {"lower first already", {3, 5}, {0, 1}},
        {"lower second", {5, 3}, {1, 0}},
        {"equal values", {4, 4}, {1, 0}},
        // Only a new smallest value moves to the front: 6 and 4 both stay behind the 3.
        {"a longer list", {5, 3, 6, 4}, {1, 0, 2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::ReOrderTiletocheckList(c.values), c.order) << c.name;
    }
}

TEST(BoardRules, a_drop_is_accepted_only_onto_empty_distinct_tiles_with_the_first_die_close) {
    using game::DropTarget;
    // The limit is inclusive: 0.45 is accepted and 0.46 is not.
    constexpr float kLimit = 0.45f;
    // Each target holds the tile found, whether that tile is empty, and the die's distance from
    // it.
    const DropTarget near{TilePosition{1, 1}, true, 0.44f};
    const DropTarget atLimit{TilePosition{1, 1}, true, 0.45f};
    const DropTarget far{TilePosition{1, 1}, true, 0.46f};
    const DropTarget full{TilePosition{1, 1}, false, 0.1f};
    const DropTarget nextFar{TilePosition{2, 1}, true, 3.0f};
    const DropTarget nextFull{TilePosition{2, 1}, false, 0.1f};
    // A default target has no tile, as when a die finds nothing under it.
    const DropTarget none{};
    struct Case {
        const char* name;
        std::vector<DropTarget> targets;
        bool accepted;
    };
    // Each rejected case breaks one rule where it can. The pair on one tile uses two targets that
    // would each pass alone, so only the shared position rejects it. The three dice are on
    // distinct empty tiles, so only their number does.
    const Case cases[] = {
        {"one die near an empty tile", {near}, true},
        {"one die exactly at the limit", {atLimit}, true},
        {"one die past the limit", {far}, false},
        {"one die over a full tile", {full}, false},
        {"one die with no tile", {none}, false},
        {"a pair, the second die however far", {near, nextFar}, true},
        {"a pair whose first die is past the limit", {far, nextFar}, false},
        {"a pair whose dice find one tile", {near, atLimit}, false},
        {"a pair with its second tile full", {near, nextFull}, false},
        {"a pair with its first tile full", {full, nextFar}, false},
        {"a pair whose second die found no tile", {near, none}, false},
        {"no dice", {}, false},
        {"three dice", {near, nextFar, DropTarget{TilePosition{3, 1}, true, 0.0f}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::DropAccepted(c.targets, kLimit), c.accepted) << c.name;
    }
}

TEST(BoardRules, the_camera_fits_a_width_at_start_and_shows_that_area_whole_after_a_resize) {
    struct Case {
        int width, height;
        // Both results are half the visible height, as an orthographic size is. At 1080 x 1920 a
        // width of 4.6 needs a height of 4.6 x 1920 / 1080, about 8.18, so the size is about 4.09.
        float fitted;  // the start fit of a box 4.6 wide
        float shown;   // the area 5 x 80/9 (the reference layout's) shown whole
    };
    // Whole-area fitting takes the larger of two needs: half the height, 40/9 or about 4.44, and
    // half the width times height over width. At 400 x 960 the second is 2.5 x 2.4 = 6, so it
    // wins. When the screen is wider than tall, the start fit is simply half of 4.6.
    const Case cases[] = {
        {1080, 1920, 0.5f * 4.6f * 1920.0f / 1080.0f, 40.0f / 9.0f},
        {540, 960, 0.5f * 4.6f * 960.0f / 540.0f, 40.0f / 9.0f},
        {1920, 1080, 2.3f, 40.0f / 9.0f},      // landscape: the height decides
        {1080, 960, 2.3f, 40.0f / 9.0f},       //
        {400, 960, 0.5f * 4.6f * 2.4f, 6.0f},  // narrower than the layout: the width decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_NEAR(game::CameraFit::fitWidth(4.6f, c.width, c.height), c.fitted, 1e-4f);
        EXPECT_NEAR(game::CameraFit::showWhole({5.0f, 80.0f / 9.0f}, c.width, c.height), c.shown,
                    1e-4f);
    }
}
