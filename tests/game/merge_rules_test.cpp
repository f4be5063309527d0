// The merge's rules on the game board: the match finder and the checking order as the cascade
// calls them, on tiles. Their tables of cases run on plain data in board_rules_test.cpp.
#include <vector>

#include <game/merge/Merger.hpp>
#include <game/merge/TileChecker.hpp>

#include "GameSceneFixture.hpp"
#include "GameTestSupport.hpp"

using Direction = game::GridTile::FindDirection;

namespace {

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
};

}  // namespace

TEST_F(MergeRulesTest, the_search_on_the_board_marks_the_group_tiles_and_no_other) {
    setValues({"12121", "24412", "14421", "21212", "12121"});
    tile(1, 1).findDirection = Direction::left;  // the start tile's own mark is left as it was

    const std::vector<game::GridTile*> found = game::TileChecker::GetMatchingTileList(tile(1, 1));

    EXPECT_EQ(found,
              (std::vector<game::GridTile*>{&tile(1, 1), &tile(2, 1), &tile(1, 2), &tile(2, 2)}));
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            Direction expected = Direction::root;
            if (column == 1 && row == 1) {
                expected = Direction::left;
            } else if (column == 2 && row == 1) {
                expected = Direction::left;
            } else if ((column == 1 || column == 2) && row == 2) {
                expected = Direction::top;
            }
            EXPECT_EQ(tile(column, row).findDirection, expected)
                << "tile (" << column << ", " << row << ")";
        }
    }
}

TEST_F(MergeRulesTest, the_checking_order_of_tiles_follows_their_values) {
    tile(0, 0).tileValue = 5;
    tile(1, 0).tileValue = 3;
    tile(2, 0).tileValue = 6;
    EXPECT_EQ(game::ReOrderTiletocheckList({&tile(0, 0), &tile(1, 0), &tile(2, 0)}),
              (std::vector<game::GridTile*>{&tile(1, 0), &tile(0, 0), &tile(2, 0)}));
}
