// The two pure rules of the merge: the match finder and the checking order.
#include <string>
#include <utility>
#include <vector>

#include <game/merge/Merger.hpp>
#include <game/merge/TileChecker.hpp>

#include "GameSceneFixture.hpp"
#include "GameTestSupport.hpp"

using Direction = game::GridTile::FindDirection;

namespace {

struct Cell {
    int column, row;
};

struct Mark {
    Cell cell;
    Direction stored;
};

class MergeRulesTest : public GameSceneTest {
  protected:
    // Sets every tile's value from the text and marks every tile root, a mark the search never
    // stores, so that a changed mark shows.
    void setValues(const gametest::BoardText& rows) {
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                tile(column, row).tileValue = gametest::valueAt(rows, column, row);
                tile(column, row).findDirection = Direction::root;
            }
        }
    }

    std::vector<game::GridTile*> tiles(const std::vector<Cell>& cells) {
        std::vector<game::GridTile*> result;
        for (const Cell& c : cells) {
            result.push_back(&tile(c.column, c.row));
        }
        return result;
    }
};

// The background is a checkerboard of 1s and 2s, so only the cases' own values group.
struct MatchCase {
    const char* name;
    gametest::BoardText board;
    Cell start;
    std::vector<Cell> group;
    std::vector<Mark> marks;  // every other tile keeps its mark
};

const MatchCase kMatchCases[] = {
    {"a lone die", {"12121", "21212", "12521", "21212", "12121"}, {2, 2}, {{2, 2}}, {}},
    {"three in a row from the middle",
     {"12121", "21212", "13331", "21212", "12121"},
     {2, 2},
     {{2, 2}, {1, 2}, {3, 2}},
     {{{1, 2}, Direction::right}, {{3, 2}, Direction::left}}},
    {"three in a row from an end",
     {"12121", "21212", "13331", "21212", "12121"},
     {1, 2},
     {{1, 2}, {2, 2}, {3, 2}},
     {{{2, 2}, Direction::left}, {{3, 2}, Direction::left}}},
    {"a 2 x 2 block from its top-left corner",
     {"12121", "24412", "14421", "21212", "12121"},
     {1, 1},
     {{1, 1}, {2, 1}, {1, 2}, {2, 2}},
     {{{2, 1}, Direction::left}, {{1, 2}, Direction::top}, {{2, 2}, Direction::top}}},
    {"3, 4, 3 from the left 3",
     {"12121", "21212", "13431", "21212", "12121"},
     {1, 2},
     {{1, 2}},
     {}},
    {"3, 4, 3 from the right 3",
     {"12121", "21212", "13431", "21212", "12121"},
     {3, 2},
     {{3, 2}},
     {}},
    {"a corner start",
     {"66121", "61212", "12121", "21212", "12121"},
     {0, 0},
     {{0, 0}, {1, 0}, {0, 1}},
     {{{1, 0}, Direction::left}, {{0, 1}, Direction::top}}},
    {"an empty start with one empty neighbour",
     {"12121", "21212", "12..1", "21212", "12121"},
     {2, 2},
     {{2, 2}, {3, 2}},
     {{{3, 2}, Direction::left}}},
    {"an isolated empty start",
     {"12121", "21212", "12.21", "21212", "12121"},
     {2, 2},
     {{2, 2}},
     {}},
};

}  // namespace

TEST_F(MergeRulesTest,
       the_match_finder_walks_equal_neighbours_breadth_first_and_marks_the_way_back) {
    for (const MatchCase& c : kMatchCases) {
        SCOPED_TRACE(c.name);
        setValues(c.board);
        const std::vector<game::GridTile*> found =
            game::TileChecker::GetMatchingTileList(tile(c.start.column, c.start.row));
        EXPECT_EQ(found, tiles(c.group));
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                Direction expected = Direction::root;
                for (const Mark& m : c.marks) {
                    if (m.cell.column == column && m.cell.row == row) {
                        expected = m.stored;
                    }
                }
                EXPECT_EQ(tile(column, row).findDirection, expected)
                    << "tile (" << column << ", " << row << ")";
            }
        }
    }
}

TEST_F(MergeRulesTest, the_checking_order_puts_lower_values_first_and_the_second_of_a_tie_first) {
    struct Case {
        const char* name;
        std::vector<std::pair<Cell, int>> tiles;  // with their values, in the order dropped
        std::vector<Cell> expected;
    };
    const Case cases[] = {
        {"one tile", {{{0, 0}, 4}}, {{0, 0}}},
        {"lower first already", {{{0, 0}, 3}, {{1, 0}, 5}}, {{0, 0}, {1, 0}}},
        {"lower second", {{{0, 0}, 5}, {{1, 0}, 3}}, {{1, 0}, {0, 0}}},
        {"equal values", {{{0, 0}, 4}, {{1, 0}, 4}}, {{1, 0}, {0, 0}}},
        // Only a new smallest value moves to the front: 6 and 4 both stay behind the 3.
        {"a longer list",
         {{{0, 0}, 5}, {{1, 0}, 3}, {{2, 0}, 6}, {{3, 0}, 4}},
         {{1, 0}, {0, 0}, {2, 0}, {3, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<Cell> cells;
        for (const auto& [cell, value] : c.tiles) {
            tile(cell.column, cell.row).tileValue = value;
            cells.push_back(cell);
        }
        EXPECT_EQ(game::ReOrderTiletocheckList(tiles(cells)), tiles(c.expected)) << c.name;
    }
}
