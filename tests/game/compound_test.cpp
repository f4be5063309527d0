// The waiting compound under the player's pointer: lifting while dragged, which drops land,
// quarter turns on taps, presses while it is busy, and its dice drawn above the board's.
#include <glm/geometric.hpp>

#include <engine/app/Engine.hpp>
#include <engine/input/Input.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/Screen.hpp>
#include <game/compound/DiceCompound.hpp>

#include "GameTestSupport.hpp"

namespace {

// Drives the compound with raw pointer events in screen pixels and compares the outcome in world
// units, with screenPoint() to cross from one to the other.
class CompoundTest : public gametest::DriverTest {
  protected:
    game::DiceCompound& compound() { return *game::DiceCompound::instance; }
    engine::Input& input() { return driver.engine().input(); }
    // The stored start position is already in pixels, so it can serve directly as the place to
    // press.
    glm::vec2 startPixel() {
        return {compound().compoundStartPosition.x, compound().compoundStartPosition.y};
    }
    glm::vec2 screenPoint(const glm::vec3& world) {
        return glm::vec2(engine::Camera::main()->worldToScreenPoint(world));
    }

    // Where the compound stands compared with its start, in world units.
    float distanceFromStart() {
        const glm::vec3 start = compound().test->transform().position();
        return glm::distance(glm::vec2(compound().transform().position()), glm::vec2(start));
    }

    // The second die's world position seen from the first's.
    glm::vec2 secondFromFirst() {
        return glm::vec2(compound().dices[1]->transform().position() -
                         compound().dices[0]->transform().position());
    }

    // Press and release each get a frame of their own, so the game sees them one after the other.
    // It does not wait for the turn that follows, which lets a test press again while the pair is
    // still turning.
    void pressAndRelease(glm::vec2 pixel) {
        input().pushPointerButton(true, pixel);
        driver.frame();
        input().pushPointerButton(false, pixel);
        driver.frame();
    }
};

}  // namespace

TEST_F(CompoundTest, a_dragged_compound_rests_a_tenth_of_the_screen_above_the_pointer) {
    const float lift = 0.1f * static_cast<float>(engine::Screen::height());
    ASSERT_EQ(compound().dragUpperOffset, lift);
    // Grabbed 30 pixels below its centre.
    const glm::vec2 grab = startPixel() - glm::vec2(0.0f, 30.0f);
    // The button stays down for the rest of the test, so what is measured is the drag itself and
    // not a drop.
    input().pushPointerButton(true, grab);
    driver.frame();
    // Within 0.8 units of the spawn spot it follows the pointer without rising.
    input().pushPointerMove(grab + glm::vec2(100.0f, 0.0f));
    driver.frame();
    EXPECT_EQ(compound().dragOffset, 0.0f);

    const glm::vec2 pointer = grab + glm::vec2(-150.0f, 500.0f);
    input().pushPointerMove(pointer);
    // The rise is given several frames to finish before the offset is compared exactly.
    for (int i = 0; i < 10; ++i) {
        driver.frame();
    }
    // The compound was already 30 pixels above the pointer when grabbed, so only the rest is
    // added. With a lift of 100 the offset would be 70, and 30 + 70 puts it 100 above the pointer.
    EXPECT_EQ(compound().dragOffset, lift - 30.0f);
    const glm::vec2 at = screenPoint(compound().transform().position());
    EXPECT_NEAR(at.x, pointer.x, 0.01f);
    EXPECT_NEAR(at.y, pointer.y + lift, 0.01f);
}

TEST_F(CompoundTest, a_drop_lands_only_with_its_first_die_within_045_of_an_empty_tile) {
    struct Case {
        const char* name;
        std::vector<int> next;
        int column, row;
        float dx, dy;
        glm::vec2 secondDieShift;  // moves the second die within the compound
        bool lands;
    };
    const gametest::BoardText kBoard{".....", ".....", "..2..", ".....", "....."};
    // In the fourth case the second die lies beyond the last column, so its nearest tile is the
    // one the first die takes, and the pair is refused. In the last case the shift of (0.4, 0.4)
    // is √0.32, about 0.57, yet the pair lands because the 0.45 limit is applied to the first die
    // alone.
    const Case cases[] = {
        // Left of the first column, where no other tile is nearer.
        {"a die 0.44 from the nearest centre", {1}, 0, 1, -0.44f, 0.0f, {}, true},
        {"a die 0.46 from the nearest centre", {1}, 0, 1, -0.46f, 0.0f, {}, false},
        {"a die over a full tile", {1}, 2, 2, 0.0f, 0.0f, {}, false},
        {"a pair whose dice find one tile", {1, 3}, 4, 0, 0.0f, 0.0f, {}, false},
        {"a pair whose second die is 0.57 from its tile",
         {1, 3},
         1,
         3,
         0.0f,
         0.0f,
         {0.4f, 0.4f},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.setBoard(gametest::boardValues(kBoard));
        driver.setNext(c.next);
        // Shifted after setNext(), which supplies the dice, and only for a pair, as a single die
        // has no dices[1].
        if (c.next.size() == 2) {
            compound().dices[1]->transform().localPosition +=
                glm::vec3(c.secondDieShift.x, c.secondDieShift.y, 0.0f);
        }
        sounds.clear();

        driver.drop(c.column, c.row, c.dx, c.dy);

        // Sound 5 marks a landing and sound 6 a refusal. An unturned pair lies along the row, so
        // die i belongs on column + i.
        if (c.lands) {
            EXPECT_EQ(sounds, std::vector<int>{5});
            for (std::size_t i = 0; i < c.next.size(); ++i) {
                EXPECT_EQ(driver.tile(c.column + static_cast<int>(i), c.row).tileValue, c.next[i]);
            }
        } else {
            EXPECT_EQ(sounds, std::vector<int>{6});
            EXPECT_EQ(driver.waitingDice(), c.next);
            EXPECT_TRUE(gametest::boardHolds(kBoard));
        }
        // Holds for both outcomes: a refused compound has flown back, and after a landing the next
        // one stands at the start.
        EXPECT_LT(distanceFromStart(), 1e-4f);
        EXPECT_EQ(compound().dragOffset, 0.0f);
    }
}

TEST_F(CompoundTest, each_tap_turns_a_pair_a_quarter_and_four_bring_it_round_to_360) {
    driver.setNext({2, 5});
    // The second die starts 0.9 to the right of the first and goes round anticlockwise, so tap n
    // leaves it at 0.9 × (cos 90n°, sin 90n°).
    const glm::vec2 expected[] = {{0.0f, 0.9f}, {-0.9f, 0.0f}, {0.0f, -0.9f}, {0.9f, 0.0f}};
    for (int taps = 1; taps <= 4; ++taps) {
        SCOPED_TRACE(taps);
        driver.tap();
        const float angle = 90.0f * static_cast<float>(taps);
        // The angle adds up without wrapping, so the fourth tap must give 360 and not 0.
        EXPECT_EQ(compound().targetRotation.z, angle);
        EXPECT_EQ(compound().transform().localEulerAngles.z, angle);
        // Each die turns back by the compound's angle, so its face stays upright: 90 for the pair
        // and -90 for the die cancel out.
        for (const auto& die : compound().dices) {
            EXPECT_EQ(die->transform().localEulerAngles.z, -angle);
        }
        const glm::vec2 offset = secondFromFirst();
        EXPECT_NEAR(offset.x, expected[taps - 1].x, 1e-4f);
        EXPECT_NEAR(offset.y, expected[taps - 1].y, 1e-4f);
    }
    EXPECT_EQ(sounds, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(CompoundTest, a_press_while_the_pair_turns_is_ignored_even_when_released_after_the_turn) {
    for (const bool releasedAfterTheTurn : {false, true}) {
        SCOPED_TRACE(releasedAfterTheTurn ? "released after the turn" : "released during it");
        driver.setNext({2, 5});
        // Comparing with the angle before the tap keeps the check independent of where the
        // previous round left the pair.
        const float before = compound().targetRotation.z;
        sounds.clear();
        pressAndRelease(startPixel());
        // The first tap's turn is still running when this second press arrives.
        input().pushPointerButton(true, startPixel());
        driver.frame();
        // Here the turn ends with the button still held, so the release comes when a tap would be
        // accepted again. It must not count, because its press came too early.
        if (releasedAfterTheTurn) {
            driver.runUntilIdle();
        }
        input().pushPointerButton(false, startPixel());
        driver.frame();
        // Lets any turn wrongly started by the second press finish, so that it would show in the
        // angle and the sounds.
        driver.runUntilIdle();
        EXPECT_EQ(compound().targetRotation.z, before + 90.0f);
        EXPECT_EQ(sounds, std::vector<int>{1});
    }
}

TEST_F(CompoundTest, a_tap_during_a_cascade_is_ignored) {
    driver.setBoard(gametest::boardValues({".....", ".....", "33...", ".....", "....."}));
    driver.setNext({3, 1});
    // 0 waits for a slide, 1 means pressed and 2 released. The events come from a probe because
    // drop() runs the whole cascade before it returns.
    int step = 0;
    gametest::addProbe([&] {
        // These are the two 3s that slide to the dropped 3 on (2, 2), where they become the 4.
        const bool sliding =
            gametest::boardTile(0, 2).tileToFollow || gametest::boardTile(1, 2).tileToFollow;
        if (step == 0 && sliding) {
            input().pushPointerButton(true, startPixel());
            step = 1;
        } else if (step == 1) {
            input().pushPointerButton(false, startPixel());
            step = 2;
        }
    });
    driver.drop(2, 2);
    ASSERT_EQ(step, 2);
    // The landing and the merge are heard, but not sound 1, which a quarter turn would have made.
    EXPECT_EQ(sounds, (std::vector<int>{5, 9}));
    EXPECT_TRUE(gametest::boardHolds({".....", ".....", "..41.", ".....", "....."}));
}

TEST_F(CompoundTest, the_waiting_dice_draw_above_the_board_dice_until_they_land) {
    const auto faceOrder = [](const game::Dice& die) { return die.spriteImage->sortingOrder; };
    driver.setBoard(gametest::boardValues({".....", ".....", "..2..", ".....", "....."}));
    driver.setNext({1, 3});
    // The reference stays valid through the drop, since the 1 and 3 landing on the top row merge
    // with nothing and leave this 2 in place.
    const game::Dice& placed = *driver.tile(2, 2).placedDice;
    for (const auto& waiting : compound().dices) {
        EXPECT_GT(faceOrder(*waiting), faceOrder(placed));
    }
    // Kept because the compound holds other dice after the drop. The tile must receive this very
    // die, now drawn at the board's order.
    const engine::Ref<game::Dice> first = compound().dices[0];

    driver.drop(0, 0);

    ASSERT_EQ(driver.tile(0, 0).placedDice, first);
    EXPECT_EQ(faceOrder(*first), faceOrder(placed));
    for (const auto& waiting : compound().dices) {
        EXPECT_GT(faceOrder(*waiting), faceOrder(placed));
    }
}
