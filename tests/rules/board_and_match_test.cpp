// The board's lookups and the match search: neighbours at the edges, room for a pair, and the
// group of a tile with the way back each of its tiles records.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <rules/Board.hpp>
#include <rules/Match.hpp>

#include "RulesTestSupport.hpp"

using rules::Direction;
using rules::Tile;
using rulestest::boardOf;

// Rows count downward, so top from (2, 1) is (2, 0) and bottom from (3, 3) is (3, 4). The table
// steps off each of the four edges once, takes each direction once inside the board, and ends with
// root, which is no step at all and so has no neighbour even from the middle.
TEST(Board, a_neighbour_off_the_board_or_from_the_root_is_none_and_the_root_leads_back_to_itself) {
    struct Case {
        Tile from;
        Direction step;
        std::optional<Tile> expected;
    };
    const Case cases[] = {
        {{0, 3}, Direction::left, std::nullopt},  {{2, 0}, Direction::top, std::nullopt},
        {{4, 1}, Direction::right, std::nullopt}, {{1, 4}, Direction::bottom, std::nullopt},
        {{2, 1}, Direction::top, Tile{2, 0}},     {{3, 3}, Direction::right, Tile{4, 3}},
        {{3, 3}, Direction::bottom, Tile{3, 4}},  {{1, 2}, Direction::left, Tile{0, 2}},
        {{2, 2}, Direction::root, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::neighbour(c.from, c.step), c.expected)
            << "from (" << c.from.column << ", " << c.from.row << ")";
    }
    // A tile reached by going left records right as its way back, so the group search leans on
    // these pairs. Root must be its own opposite because the start of a group has nothing before
    // it.
    EXPECT_EQ(rules::opposite(Direction::left), Direction::right);
    EXPECT_EQ(rules::opposite(Direction::top), Direction::bottom);
    EXPECT_EQ(rules::opposite(Direction::root), Direction::root);
}

// Both lookups run on the same board because they can disagree: a die pair needs two empty tiles
// sharing a side, while one die needs only one. In the second case twelve tiles are empty, yet
// they touch only at corners, so there is no room for a pair.
TEST(Board, a_pair_has_room_only_where_two_empty_tiles_touch_side_by_side) {
    struct Case {
        rulestest::BoardText board;
        bool anyEmpty, anyEmptyPair;
    };
    const Case cases[] = {
        {{".....", ".....", ".....", ".....", "....."}, true, true},
        {{"1.1.1", ".1.1.", "1.1.1", ".1.1.", "1.1.1"}, true, false},  // isolated, diagonal only
        {{"12121", "21212", "12121", "21212", "1212."}, true, false},  // one empty tile
        {{"12121", "21212", "12121", "2121.", "1212."}, true, true},   // two, one above the other
        {{"12121", "21212", "12121", "21212", "121.."}, true, true},   // two side by side
        {{"12121", "21212", "12121", "21212", "12121"}, false, false},
    };
    for (const Case& c : cases) {
        const rules::Board board = boardOf(c.board);
        EXPECT_EQ(board.anyEmpty(), c.anyEmpty) << rulestest::textOf(board);
        EXPECT_EQ(board.anyEmptyPair(), c.anyEmptyPair) << rulestest::textOf(board);
    }
}

// The expected lists fix the order as well as the members. From (1, 2) in a row of three, the
// search takes (2, 2) by going right and records left, then takes (3, 2) from (2, 2) and again
// records left. Each entry therefore points to the tile it was found from, which need not be the
// start.
TEST(Match, the_group_is_found_breadth_first_left_right_top_bottom_with_the_way_back) {
    struct Case {
        const char* what;
        rulestest::BoardText board;
        Tile start;
        std::vector<rules::GroupTile> expected;
    };
    const Case cases[] = {
        {"a die with no neighbour of its value",
         {".....", ".....", "..3..", ".....", "....."},
         {2, 2},
         {{{2, 2}, Direction::root}}},
        {"three in a row from the middle",
         {".....", ".....", ".333.", ".....", "....."},
         {2, 2},
         {{{2, 2}, Direction::root}, {{1, 2}, Direction::right}, {{3, 2}, Direction::left}}},
        {"three in a row from an end",
         {".....", ".....", ".333.", ".....", "....."},
         {1, 2},
         {{{1, 2}, Direction::root}, {{2, 2}, Direction::left}, {{3, 2}, Direction::left}}},
        // D, below R and right of B, is taken from R, examined before B: it points up.
        {"a 2 x 2 block from a corner",
         {".....", ".44..", ".44..", ".....", "....."},
         {1, 1},
         {{{1, 1}, Direction::root},
          {{2, 1}, Direction::left},
          {{1, 2}, Direction::top},
          {{2, 2}, Direction::top}}},
        {"a run broken by another value",
         {".....", ".....", "343..", ".....", "....."},
         {0, 2},
         {{{0, 2}, Direction::root}}},
        {"a corner start",
         {"55...", "5....", ".....", ".....", "....."},
         {0, 0},
         {{{0, 0}, Direction::root}, {{1, 0}, Direction::left}, {{0, 1}, Direction::top}}},
        {"an empty start with one empty neighbour",
         {"..121", "12121", "21212", "12121", "21212"},
         {0, 0},
         {{{0, 0}, Direction::root}, {{1, 0}, Direction::left}}},
        {"an empty start with no empty neighbour",
         {".1121", "12121", "21212", "12121", "21212"},
         {0, 0},
         {{{0, 0}, Direction::root}}},
    };
    for (const Case& c : cases) {
        // Copying the group into a vector lets one comparison cover its size, its order and each
        // way back.
        const rules::Group group = rules::matchingGroup(boardOf(c.board), c.start);
        const std::vector<rules::GroupTile> found(group.begin(), group.end());
        EXPECT_EQ(found, c.expected) << c.what;
    }
}

TEST(Match, the_way_back_from_every_tile_of_a_group_leads_to_its_start) {
    // A winding group of thirteen 2s; following each tile's way back must reach the start, each
    // step to a tile taken earlier.
    const rules::Board board = boardOf({"222.1", "1.2.1", "1.222", "12..2", "12222"});
    const rules::Group group = rules::matchingGroup(board, {0, 0});
    // The walk below starts from each index after the start, so a wrong size has to stop the test
    // here. The 2s form a single chain from (0, 0) to (1, 3), which makes the last tile's walk
    // twelve steps long.
    ASSERT_EQ(group.size, 13);
    for (int i = 1; i < group.size; ++i) {
        Tile at = group[i].tile;
        int position = i;
        for (int steps = 0; position != 0; ++steps) {
            ASSERT_LT(steps, group.size);
            // A later tile that wrongly recorded root would give no neighbour, and the next
            // assertion stops before the empty value is read.
            const std::optional<Tile> next = rules::neighbour(at, group[position].back);
            ASSERT_TRUE(next) << "tile " << i;
            int nextPosition = 0;
            // The group is searched by tile to turn the neighbour back into an index. A tile
            // outside the group leaves nextPosition at group.size, which the assertion after the
            // loop also rejects.
            while (nextPosition < group.size && !(group[nextPosition].tile == *next)) {
                ++nextPosition;
            }
            // The index must fall at each step, so the walk cannot circle and has to end at index
            // 0.
            ASSERT_LT(nextPosition, position) << "tile " << i << " leads to a later tile";
            at = *next;
            position = nextPosition;
        }
    }
}

TEST(Match, a_board_of_one_value_is_one_group_of_every_tile) {
    for (const Tile start : {Tile{0, 0}, Tile{2, 2}, Tile{4, 4}}) {
        // Empty tiles match each other as value 0, so a cleared board is also one group. This is
        // the largest group there can be, and it has to fit whichever tile the search starts from.
        const rules::Group empty = rules::matchingGroup(rules::Board{}, start);
        EXPECT_EQ(empty.size, rules::kTileCount);
        const rules::Group full =
            rules::matchingGroup(boardOf({"66666", "66666", "66666", "66666", "66666"}), start);
        EXPECT_EQ(full.size, rules::kTileCount);
        EXPECT_EQ(full[0].tile, start);
        // With the size already equal to the tile count, finding every tile leaves no place for a
        // duplicate.
        for (int index = 0; index < rules::kTileCount; ++index) {
            EXPECT_TRUE(full.contains(Tile::at(index)));
        }
    }
}
