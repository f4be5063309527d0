// While the compound is dragged the board lights the tiles a release would fill: the drop then
// fills exactly those, and nothing is lit where it is refused. The keyboard cursor frames the
// pair's second tile the same way.
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include <engine/app/Engine.hpp>
#include <engine/physics/BoxCollider2D.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/compound/KeyboardPlay.hpp>

#include "GameTestSupport.hpp"

namespace {

using game::TilePosition;

// One die in the middle: nothing dropped beside it merges with it.
const gametest::BoardText kBoard{".....", ".....", "..2..", ".....", "....."};

// The tile under `object` when it stands over one, else none.
std::optional<TilePosition> tileUnder(const engine::GameObject& object) {
    // Only x and y are compared, so an object drawn at another depth still counts as standing on
    // the tile. The tolerance is tiny on purpose: an object even slightly off a tile's centre
    // yields no tile.
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const glm::vec3 at = gametest::boardTile(column, row).transform().position();
            if (glm::distance(glm::vec2(at), glm::vec2(object.transform().position())) < 1e-4f) {
                return TilePosition{column, row};
            }
        }
    }
    return std::nullopt;
}

// Comparing these strings instead of the vectors makes a failure readable, for example
// "(0,3)(1,3)" against "none".
std::string text(const std::vector<TilePosition>& tiles) {
    std::string out;
    for (const TilePosition& tile : tiles) {
        out += "(" + std::to_string(tile.column) + "," + std::to_string(tile.row) + ")";
    }
    return out.empty() ? "none" : out;
}

class DropPreviewTest : public gametest::DriverTest {
  protected:
    game::DiceCompound& compound() { return *game::DiceCompound::instance; }
    // Taps the waiting pair round to `turns` quarter turns (a refused drop keeps its turn).
    void turnTo(int turns) {
        // A single die has no turn to reach, so the size check keeps the loop from tapping
        // forever. The turn is read again after each tap, which also copes with a turn left over
        // from the case before.
        while (driver.waitingDice().size() == 2 && compound().quarterTurns() != turns) {
            driver.tap();
        }
    }

    // The tiles the drop targets light, in the compound's order.
    std::vector<TilePosition> lit() {
        std::vector<TilePosition> tiles;
        for (const engine::Ref<engine::GameObject>& target : compound().dropTargets) {
            // A failed expectation does not stop the function, hence the second test of `target`
            // before it is used.
            EXPECT_TRUE(target);
            if (target && target->activeInHierarchy()) {
                const std::optional<TilePosition> tile = tileUnder(*target);
                EXPECT_TRUE(tile) << "a target between tiles";
                // A lit target that stands on no tile is kept as (-1,-1), so the list still
                // differs from the expected one instead of silently losing an entry.
                tiles.push_back(tile.value_or(TilePosition{-1, -1}));
            }
        }
        return tiles;
    }
};

TEST_F(DropPreviewTest, the_tiles_lit_during_a_drag_are_the_tiles_its_release_fills) {
    struct Case {
        const char* name;
        std::vector<int> next;
        int turns;
        int column, row;
        float dx, dy;
        std::vector<TilePosition> lit;  // and filled, in this order
    };
    // The first die goes to the named tile. The second lies one column to the right when unturned
    // and one row up after one turn, with row 0 at the top: (3,3) goes with (3,2). So column 4
    // unturned and row 0 turned once both push the second die off the board.
    const Case cases[] = {
        {"a single onto an empty tile", {3}, 0, 1, 1, 0.0f, 0.0f, {{1, 1}}},
        {"a single 0.42 off an empty tile's centre", {3}, 0, 1, 1, 0.3f, -0.3f, {{1, 1}}},
        {"a pair unturned", {1, 3}, 0, 0, 3, 0.0f, 0.0f, {{0, 3}, {1, 3}}},
        {"a pair turned once", {1, 3}, 1, 3, 3, 0.0f, 0.0f, {{3, 3}, {3, 2}}},
        {"a single onto a die", {3}, 0, 2, 2, 0.0f, 0.0f, {}},
        {"a pair whose second die lands on a die", {1, 3}, 0, 1, 2, 0.0f, 0.0f, {}},
        {"a pair half off the right edge", {1, 3}, 0, 4, 0, 0.0f, 0.0f, {}},
        {"a pair turned once, half off the top edge", {1, 3}, 1, 0, 0, 0.0f, 0.0f, {}},
        {"a single too far left of every tile", {3}, 0, 0, 1, -0.6f, 0.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The drop of the case before changed the board, so each case sets it again, then the
        // waiting dice, and only then turns them.
        driver.setBoard(gametest::boardValues(kBoard));
        driver.setNext(c.next);
        turnTo(c.turns);
        EXPECT_EQ(text(lit()), "none") << "lit at rest";

        driver.holdDrop(c.column, c.row, c.dx, c.dy);
        // The lit tiles are noted while the drag is still held, because the release puts the
        // targets out.
        const std::vector<TilePosition> shown = lit();
        EXPECT_EQ(text(shown), text(c.lit));
        driver.frame();  // still held: the targets stay
        EXPECT_EQ(text(lit()), text(shown));

        driver.release();
        EXPECT_EQ(text(lit()), "none") << "lit after the release";
        driver.runUntilIdle();
        std::vector<TilePosition> filled;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                // A tile counts as filled when the starting board had it empty and it now holds a
                // value, so the die in the middle is never counted.
                if (gametest::valueAt(kBoard, column, row) == 0 &&
                    driver.tile(column, row).tileValue != 0) {
                    filled.push_back({column, row});
                }
            }
        }
        // Only the sizes are compared here, since the scan goes row by row: a pair turned once is
        // lit as (3,3),(3,2) but found as (3,2),(3,3). The loop below then checks each lit tile
        // for its own die, and together the two checks prove the sets equal.
        ASSERT_EQ(filled.size(), shown.size()) << "filled " << text(filled);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(driver.tile(shown[i].column, shown[i].row).tileValue, c.next[i]);
        }
        // An empty list means a refused drop, which must leave the same dice waiting in the same
        // order.
        if (shown.empty()) {
            EXPECT_EQ(driver.waitingDice(), c.next) << "flew back";
        }
    }
}

// The targets are marks only: no search for the board's dice or for the tile under a point
// finds them.
TEST_F(DropPreviewTest, the_targets_are_neither_dice_nor_colliders) {
    driver.setNext({3});
    driver.holdDrop(1, 1);
    // The loop covers every target, lit or not, since an unlit one must not be found by such
    // searches either.
    for (const engine::Ref<engine::GameObject>& target : compound().dropTargets) {
        ASSERT_TRUE(target);
        EXPECT_NE(target->tag, "Dice");
        EXPECT_EQ(target->getComponent<engine::BoxCollider2D>(), nullptr);
    }
    EXPECT_EQ(text(lit()), "(1,1)");
    driver.release();
    driver.runUntilIdle();
}

TEST_F(DropPreviewTest, the_keyboard_cursor_frames_the_second_tile_where_the_pair_would_drop) {
    struct Case {
        const char* name;
        std::vector<int> next;
        int turns;
        int ups, lefts;  // arrows from the middle tile
        std::optional<TilePosition> second;
    };
    // The arrows start at (2,2). One up and one left give (1,1), so the second die belongs on
    // (2,1) unturned and on (1,0) turned once. Two up give (2,0), which leaves no row above; one
    // left gives (1,2), whose right neighbour holds the 2.
    const Case cases[] = {
        {"a pair unturned", {1, 3}, 0, 1, 1, TilePosition{2, 1}},
        {"a pair turned once", {1, 3}, 1, 1, 1, TilePosition{1, 0}},
        {"a pair half off the top edge", {1, 3}, 1, 2, 0, std::nullopt},
        {"a pair whose second die lands on a die", {1, 3}, 0, 0, 1, std::nullopt},
        {"a single", {3}, 0, 1, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.setBoard(gametest::boardValues(kBoard));
        driver.setNext(c.next);
        turnTo(c.turns);
        auto& keys =
            *driver.engine().world().scenes.active().findObjectOfType<game::KeyboardPlay>();
        // The cursor is set directly, because the case before left it somewhere else.
        keys.cursor = {2, 2};
        for (int i = 0; i < c.ups; ++i) {
            driver.key(engine::Key::Up);
        }
        for (int i = 0; i < c.lefts; ++i) {
            driver.key(engine::Key::Left);
        }
        ASSERT_TRUE(keys.pairHighlight);
        // The frame must be hidden, not merely misplaced, when there is no valid second tile.
        ASSERT_EQ(keys.pairHighlight->activeSelf(), c.second.has_value());
        if (!c.second) {
            continue;
        }
        EXPECT_EQ(tileUnder(*keys.pairHighlight), c.second);
        // This copy is taken before Enter, so the checks below do not depend on where the cursor
        // stands after the drop.
        const TilePosition first = keys.cursor;
        driver.key(engine::Key::Enter);
        driver.runUntilIdle();
        EXPECT_EQ(driver.tile(first.column, first.row).tileValue, c.next[0]);
        EXPECT_EQ(driver.tile(c.second->column, c.second->row).tileValue, c.next[1]);
    }
}

}  // namespace
