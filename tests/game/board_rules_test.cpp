// The board's pure rules over plain data, with no scene: neighbour lookup, the match finder, the
// checking order, the drop's acceptance by tiles and the camera fit.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <game/board/CameraFit.hpp>
#include <game/board/TileFinder.hpp>
#include <game/board/TilePosition.hpp>
#include <rules/Cascade.hpp>
#include <rules/Game.hpp>
#include <rules/Match.hpp>

#include "GameTestSupport.hpp"

namespace {

using game::FindDirection;
using game::TilePosition;
using Found = std::optional<TilePosition>;

// Turns five text rows into a rules board. Row 0 of the text is the top row on screen, and a tile
// is written {column, row}, so the column comes first although the outer loop runs over rows.
rules::Board view(const gametest::BoardText& rows) {
    rules::Board board;
    for (int row = 0; row < game::kBoardSize; ++row) {
        for (int column = 0; column < game::kBoardSize; ++column) {
            board.set({column, row}, gametest::valueAt(rows, column, row));
        }
    }
    return board;
}

}  // namespace

// Columns and rows both run from 0 to 4, and rows count downward, so the top neighbour has the
// smaller row. The lookups are pure index arithmetic and need no board.
TEST(BoardRules, neighbours_are_found_by_index_and_none_past_the_edges) {
    using namespace game::TileFinder;
    struct Case {
        const char* name;
        // A plain function pointer lets all eight lookups share one table.
        Found (*find)(TilePosition);
        TilePosition at;
        Found expected;
    };
    // The first eight cases leave the board once in each direction, the last eight stay on it. A
    // diagonal fails if either index leaves: from {4, 2} the bottom-right would be {5, 3}, where
    // the row is fine but the column is not.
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
    // Find picks the lookup by direction: top of {2, 2} is {2, 1}. The value root names no
    // neighbour, so it gives an empty result even in the middle of the board.
    EXPECT_EQ(Find({2, 2}, FindDirection::top), Found(TilePosition{2, 1}));
    EXPECT_EQ(Find({2, 2}, FindDirection::root), std::nullopt);
}

TEST(BoardRules, the_way_back_swaps_left_and_right_and_top_and_bottom) {
    // The value root is its own opposite, so a start tile keeps root when its direction is turned
    // round. The cast value 7 has no opposite and gives an empty optional, which callers have to
    // handle.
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
    // One tile the walk takes after the start. The order of the steps is checked as well as their
    // content.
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
    // Boards read top row first, with a dot for an empty tile. In the row 13331 started from its
    // left end {1, 2}, the walk takes {2, 2}, then reaches {3, 2} from there, so both point left.
    // Started from the middle, the left neighbour is taken before the right one and the two point
    // toward each other. The corner start shows that right comes before below. An empty start
    // groups with empty neighbours as dice do with equal dice.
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
        const rules::Group found = rules::matchingGroup(view(c.board), c.start);
        // The group counts the start tile, which the table leaves out, hence the added one. This
        // is an ASSERT because the loop below indexes found by the table's length.
        ASSERT_EQ(static_cast<std::size_t>(found.size), c.taken.size() + 1);
        EXPECT_EQ(found[0].tile, c.start);
        // The start was found from no other tile, so its way back is root. Following the ways back
        // from any other tile in these groups ends here.
        EXPECT_EQ(found[0].back, FindDirection::root);
        for (std::size_t i = 0; i < c.taken.size(); ++i) {
            // Shifted by one past the start tile: the table's entry 0 is found[1].
            const int at = static_cast<int>(i) + 1;
            EXPECT_EQ(found[at].tile, c.taken[i].at) << "tile " << at;
            EXPECT_EQ(found[at].back, c.taken[i].wayBack) << "tile " << at;
        }
    }
}

// The result is not a full sort. Each value in turn goes to the front if it is no larger than the
// one there, and to the end otherwise.
TEST(BoardRules, the_checking_order_puts_lower_values_first_and_the_second_of_a_tie_first) {
    struct Case {
        const char* name;
        std::vector<int> values;  // in the order dropped
        // Positions in values, not the values themselves: for {5, 3} the order {1, 0} means the 3
        // is checked first.
        std::vector<int> order;
    };
    // For {5, 3, 6, 4} the order starts as 0; the 3 is smaller than 5 and goes in front, giving 1,
    // 0; the 6 and then the 4 are larger than 3 and are appended, giving 1, 0, 2, 3. The 4 thus
    // stays behind both the 5 and the 6. For {4, 4} the second equals the front value and
    // overtakes it.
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
        // checkingOrder writes through a bare pointer, so the output must already have as many
        // elements as there are values. With no values the count is 0 and nothing may be read or
        // written.
        std::vector<int> order(c.values.size());
        rules::checkingOrder(c.values.data(), static_cast<int>(c.values.size()), order.data());
        EXPECT_EQ(order, c.order) << c.name;
    }
}

TEST(BoardRules, a_drop_is_accepted_only_when_every_die_finds_an_empty_tile_on_the_board) {
    // One die at (3, 1); the pair's second die lies right of the first, above, left, below as
    // it turns.
    const gametest::BoardText board = {".....", "...4.", ".....", ".....", "....."};
    struct Case {
        const char* name;
        std::vector<int> dice;
        int turn;
        // The tile aimed at by the first die; the second die's tile follows from it and the turn.
        // It may lie off the board, as {5, 0} does, and must then be refused rather than read.
        TilePosition first;
        bool accepted;
    };
    // The pairs cover every turn. With turn 1 at {3, 2} the second die lies above, on {3, 1},
    // where the 4 stands, so the drop is refused; with turn 3 at {3, 0} it lies below and hits the
    // same 4. With turn 2 at {1, 3} it lies left, on {0, 3}, which is empty, so the drop is
    // accepted.
    const Case cases[] = {
        {"one die onto an empty tile", {2}, 0, {0, 0}, true},
        {"one die onto a die", {2}, 0, {3, 1}, false},
        {"one die off the board", {2}, 0, {5, 0}, false},
        {"a pair side by side", {2, 3}, 0, {1, 1}, true},
        {"a pair whose second die lands on a die", {2, 3}, 0, {2, 1}, false},
        {"a pair whose first die lands on a die", {2, 3}, 0, {3, 1}, false},
        {"a pair half off the right edge", {2, 3}, 0, {4, 2}, false},
        {"a pair turned once, half off the top", {2, 3}, 1, {0, 0}, false},
        {"a pair turned once, the second above", {2, 3}, 1, {3, 2}, false},
        {"a pair turned twice, half off the left", {2, 3}, 2, {0, 3}, false},
        {"a pair turned twice, the second to the left", {2, 3}, 2, {1, 3}, true},
        {"a pair turned three times, half off the bottom", {2, 3}, 3, {2, 4}, false},
        {"a pair turned three times, the second below", {2, 3}, 3, {3, 0}, false},
    };
    for (const Case& c : cases) {
        rules::GameState state = rules::newGame({}, 1, 100);
        // The board and the compound of the new game are both overwritten, so the outcome depends
        // on the case alone and not on what newGame dealt.
        state.board = view(board);
        state.compound.size = static_cast<std::uint8_t>(c.dice.size());
        for (std::size_t i = 0; i < c.dice.size(); ++i) {
            state.compound.values[i] = static_cast<std::uint8_t>(c.dice[i]);
        }
        state.compound.turn = static_cast<std::uint8_t>(c.turn);
        // The drop goes through rules::step as a whole move, so acceptance is read from its events
        // and not from a separate check.
        const rules::StepResult result = rules::step(state, rules::Action::drop(c.first));
        EXPECT_EQ(result.events.accepted(), c.accepted) << c.name;
        // The whole state is compared, so a refused drop that used up the compound or altered any
        // other compared field would fail here.
        if (!c.accepted) {
            EXPECT_EQ(result.state, state) << c.name << ": a refused drop changes nothing";
        }
    }
}

TEST(BoardRules, the_camera_fits_a_width_at_start_and_shows_that_area_whole_after_a_resize) {
    struct Case {
        int width, height;
        float fitted;  // the start fit of a box 4.6 wide
        float shown;   // the area 5 x 80/9 (the reference layout's) shown whole
    };
    // Sizes are half the visible height in world units. On 1080 x 1920 a width of 4.6 needs a
    // height of 4.6 x 1920 / 1080, about 8.18, so the fit is about 4.09; 540 x 960 has the same
    // ratio and the same result. In landscape the fit stays at 4.6 / 2 = 2.3 whatever the width.
    // Showing the area whole needs at least half its height, 40/9 or about 4.44; on 400 x 960 the
    // width asks for more, 5 x 2.4 / 2 = 6.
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
        const glm::vec2 screen{static_cast<float>(c.width), static_cast<float>(c.height)};
        // The part given here is the entire screen, so its centre is the screen's and the camera
        // must not be shifted.
        const game::CameraFit::Placement whole =
            game::CameraFit::showWholeInside({5.0f, 80.0f / 9.0f}, screen, {{0, 0}, screen});
        EXPECT_NEAR(whole.orthographicSize, c.shown, 1e-4f);
        EXPECT_NEAR(whole.shift.x, 0.0f, 1e-6f);
        EXPECT_NEAR(whole.shift.y, 0.0f, 1e-6f);
    }
}

// Inside a safe area, the area fills the tighter side of that part of the screen, centred on it:
// the camera stands off the area's centre by the part's offset from the screen's.
TEST(BoardRules, the_camera_shows_an_area_whole_inside_the_safe_part_of_the_screen) {
    struct Case {
        const char* name;
        glm::vec2 screen;
        // The part is given by two opposite corners in pixels, not by a corner and a size: {{47,
        // 21}, {797, 390}} is 750 wide and 369 high.
        engine::Screen::PixelRect part;
        float orthographicSize;
        glm::vec2 shift;
    };
    // 10.9 x 5.4 units: the wide arrangement.
    const glm::vec2 area{10.9f, 5.4f};
    // The smaller of the two pixels-per-unit ratios decides. On the phone the width allows 750 /
    // 10.9 = 68.8 and the height 369 / 5.4 = 68.3, so the height wins, and half the full screen
    // height, 195, divided by 68.3 gives about 2.85. The shift runs against the offset: in the
    // last case the part's centre is 25 pixels right of the screen's, so the camera moves left by
    // 25 / 68.8, about 0.36.
    const Case cases[] = {
        {"the whole of a wide screen", {1600, 600}, {{0, 0}, {1600, 600}}, 2.7f, {0, 0}},
        // 369 pixels high: 68.33 a unit; the part's centre is 10.5 pixels above the screen's.
        {"a phone held sideways, its home bar below",
         {844, 390},
         {{47, 21}, {797, 390}},
         195.0f / (369.0f / 5.4f),
         {0, -10.5f / (369.0f / 5.4f)}},
        // 750 pixels wide for 10.9 units: the width decides.
        {"a narrow part of a square screen",
         {800, 800},
         {{50, 0}, {800, 800}},
         400.0f / (750.0f / 10.9f),
         {-25.0f / (750.0f / 10.9f), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const game::CameraFit::Placement placed =
            game::CameraFit::showWholeInside(area, c.screen, c.part);
        EXPECT_NEAR(placed.orthographicSize, c.orthographicSize, 1e-4f);
        EXPECT_NEAR(placed.shift.x, c.shift.x, 1e-4f);
        EXPECT_NEAR(placed.shift.y, c.shift.y, 1e-4f);
    }
}
