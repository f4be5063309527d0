// Playing with the keyboard: the cursor's steps and edges, its highlight, and the turns and drops
// that follow the rules of taps and drags.
#include <vector>

#include <glm/geometric.hpp>

#include <engine/app/Engine.hpp>
#include <engine/input/Input.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/compound/KeyboardPlay.hpp>
#include <game/screens/PauseWindow.hpp>

#include "GameTestSupport.hpp"

namespace {

using engine::Key;
using game::TilePosition;

// Positions are {column, row}, and rows count downwards: Up takes {2, 2} to {2, 1}. A step that
// would leave columns or rows 0 to 4 gives back the tile it started from, so {4, 1} with Right
// stays {4, 1}, and so does a key that is no arrow.
TEST(KeyboardCursor, steps_one_tile_per_arrow_and_stops_at_the_edges) {
    struct Case {
        TilePosition from;
        Key key;
        TilePosition to;
    };
    const Case cases[] = {
        {{2, 2}, Key::Left, {1, 2}},  {{2, 2}, Key::Right, {3, 2}}, {{2, 2}, Key::Up, {2, 1}},
        {{2, 2}, Key::Down, {2, 3}},  {{0, 3}, Key::Left, {0, 3}},  {{4, 1}, Key::Right, {4, 1}},
        {{3, 0}, Key::Up, {3, 0}},    {{1, 4}, Key::Down, {1, 4}},  {{0, 0}, Key::Up, {0, 0}},
        {{4, 4}, Key::Right, {4, 4}}, {{2, 2}, Key::Space, {2, 2}}, {{2, 2}, Key::Enter, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from.column << "," << c.from.row << " key " << static_cast<int>(c.key));
        EXPECT_EQ(game::stepCursor(c.from, c.key), c.to);
    }
}

class KeyboardPlayTest : public gametest::DriverTest {
  protected:
    // Looked up afresh on each call in the scene that is active then, and used without a null
    // check, so that scene must hold a KeyboardPlay.
    game::KeyboardPlay& keys() {
        return *driver.engine().world().scenes.active().findObjectOfType<game::KeyboardPlay>();
    }
    game::DiceCompound& compound() { return *game::DiceCompound::instance; }
    engine::Input& input() { return driver.engine().input(); }
    // The tests read the outcome right after this, with no frame of their own in between:
    // driver.key has played the key through when it returns.
    void press(Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            driver.key(key);
        }
    }
    // Needs a pair in hand, as it reads dice[0] and dice[1]. The depth is dropped, and y grows
    // upwards here, against the board's rows.
    glm::vec2 secondFromFirst() {
        return glm::vec2(compound().dices[1]->transform().position() -
                         compound().dices[0]->transform().position());
    }
};

TEST_F(KeyboardPlayTest, the_cursor_shows_on_its_tile_after_an_arrow_and_hides_on_a_pointer_press) {
    ASSERT_TRUE(keys().highlight);
    EXPECT_FALSE(keys().highlight->activeSelf());
    press(Key::Up, 7);  // far past the top edge
    EXPECT_EQ(keys().cursor, (TilePosition{2, 0}));
    ASSERT_TRUE(keys().highlight->activeSelf());
    const glm::vec3 at = keys().highlight->transform().position();
    const glm::vec3 tile = gametest::boardTile(2, 0).transform().position();
    // Only x and y are compared, so the highlight may lie at another depth than the tile.
    EXPECT_LT(glm::distance(glm::vec2(at), glm::vec2(tile)), 1e-4f);

    input().pushPointerButton(true, {5.0f, 5.0f});
    driver.frame();
    input().pushPointerButton(false, {5.0f, 5.0f});
    driver.runUntilIdle();
    EXPECT_FALSE(keys().highlight->activeSelf());
    EXPECT_FALSE(keys().cursorShown());
}

TEST_F(KeyboardPlayTest, enter_over_a_full_tile_or_with_the_second_die_past_the_edge_is_refused) {
    // The text lists the rows from the top, with a dot for an empty tile, so the 2 lies at {2, 2},
    // where the cursor starts.
    const gametest::BoardText kBoard{".....", ".....", "..2..", ".....", "....."};
    driver.setBoard(gametest::boardValues(kBoard));
    driver.setNext({1, 3});
    const glm::vec3 start = compound().transform().position();
    press(Key::Enter);  // shows the cursor only
    EXPECT_TRUE(keys().cursorShown());
    EXPECT_TRUE(sounds.empty());
    press(Key::Enter);  // over the full centre tile
    // From column 2 to column 4, the last one: the 1 would fit there, but the 3 on its right would
    // need column 5.
    press(Key::Right, 2);
    press(Key::Enter);  // the second die would hang past the right edge
    // One sound 6 for each refused Enter. The Enter that showed the cursor and the two arrow steps
    // add none.
    EXPECT_EQ(sounds, (std::vector<int>{6, 6}));
    EXPECT_EQ(driver.waitingDice(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(gametest::boardHolds(kBoard));
    EXPECT_LT(glm::distance(compound().transform().position(), start), 1e-4f);
    EXPECT_EQ(compound().dragOffset, 0.0f);
}

TEST_F(KeyboardPlayTest, space_turns_a_pair_as_a_tap_does_and_enter_drops_it_as_turned) {
    driver.setBoard(gametest::boardValues({".....", ".....", ".....", ".....", "....."}));
    driver.setNext({2, 5});
    press(Key::Space);
    EXPECT_EQ(compound().targetRotation.z, 90.0f);
    // The second die, at first to the right of the first, now stands 0.9 above it.
    EXPECT_NEAR(secondFromFirst().y, 0.9f, 1e-4f);
    EXPECT_EQ(sounds, std::vector<int>{1});
    press(Key::Down, 2);
    press(Key::Enter);
    // Two steps down lead from row 2 to row 4. The 2, first of the pair, lands there and the
    // turned 5 one row above it, in row 3.
    EXPECT_TRUE(gametest::boardHolds({".....", ".....", ".....", "..5..", "..2.."}));
}

TEST_F(KeyboardPlayTest, space_leaves_a_single_die_and_the_keys_do_nothing_while_paused) {
    driver.setNext({4});
    press(Key::Space);
    EXPECT_EQ(compound().targetRotation.z, 0.0f);
    EXPECT_TRUE(sounds.empty());

    driver.pause();
    ASSERT_TRUE(game::PauseWindow::instance->shown());
    press(Key::Left);
    // Left would already have shown the cursor, and an Enter with it shown drops the die. The
    // hidden cursor and the waiting 4 therefore prove that both kinds of key were ignored.
    press(Key::Enter);
    press(Key::Enter);
    EXPECT_FALSE(keys().cursorShown());
    EXPECT_EQ(driver.waitingDice(), std::vector<int>{4});
}

TEST_F(KeyboardPlayTest, an_enter_during_a_cascade_is_ignored) {
    driver.setBoard(gametest::boardValues({".....", ".....", "33...", ".....", "....."}));
    driver.setNext({3, 1});
    press(Key::Enter);  // shows the cursor at the centre
    bool pressed = false;
    // The probe must be in place before the Enter that drops the pair. It waits until one of the
    // two old 3s follows another tile, and `pressed` keeps it to a single key.
    gametest::addProbe([&] {
        const bool sliding =
            gametest::boardTile(0, 2).tileToFollow || gametest::boardTile(1, 2).tileToFollow;
        if (!pressed && sliding) {
            input().pushKey(Key::Enter);
            pressed = true;
        }
    });
    press(Key::Enter);
    driver.runUntilIdle();
    // If no slide was ever seen, no key was sent, and the checks below would prove nothing.
    ASSERT_TRUE(pressed);
    // A refused drop would have added a sound 6, so the second Enter was not even tried as a drop.
    // The dropped 3 joins the two old ones to make the 4 at {2, 2}, and the 1 stays beside it.
    EXPECT_EQ(sounds, (std::vector<int>{5, 9}));
    EXPECT_TRUE(gametest::boardHolds({".....", ".....", "..41.", ".....", "....."}));
}

}  // namespace
