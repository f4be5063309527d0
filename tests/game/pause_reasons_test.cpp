// Pausing for several reasons at once: the board stays still while any screen or tool that
// paused it is still up, in whatever order they open and close, and the pause flag cannot be set
// by hand.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include <game/board/GameManager.hpp>
#include <game/board/PauseReasons.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/screens/Store.hpp>
#include <game/screens/UIEvent.hpp>

#include "GameTestSupport.hpp"

namespace {

using game::PauseReason;
using gametest::DriverTest;

// These checks run at compile time, so a flag that became assignable would break the build rather
// than fail a test.
static_assert(std::is_convertible_v<const game::PausedFlag&, bool>, "the flag reads as a bool");
static_assert(!std::is_assignable_v<game::PausedFlag&, bool>, "only pause and resume set it");
// Copy assignment is ruled out as well; otherwise a second flag could be copied over the manager's
// and change it without a reason being held.
static_assert(!std::is_assignable_v<game::PausedFlag&, const game::PausedFlag&>);

game::GameManager& manager() {
    return *game::GameManager::instance;
}

// One move of a case and the board's state expected right after it. pausedAfter speaks for the
// whole board, not for the reason: release(R::Settings, true) lets Settings go while something
// else still holds the board.
struct Step {
    bool pauses;  // pause(reason), else resume(reason)
    PauseReason reason;
    bool pausedAfter;
};
Step hold(PauseReason reason, bool pausedAfter) {
    return {true, reason, pausedAfter};
}
Step release(PauseReason reason, bool pausedAfter) {
    return {false, reason, pausedAfter};
}

// Drops the waiting compound on the middle tile; whether it landed there.
bool dropLands(cli::GameDriver& driver) {
    // The board is emptied first, so a value on the middle tile can come from nothing but this
    // drop. It also clears the die that an earlier call landed.
    driver.setBoard(gametest::boardValues({".....", ".....", ".....", ".....", "....."}));
    driver.drop(2, 2);
    return gametest::boardTile(2, 2).tileValue != 0;
}

}  // namespace

// Reasons behave as a set, not a counter: Store held twice is gone after one resume, and resuming
// a reason that is not held changes nothing.
TEST_F(DriverTest, the_board_stays_paused_until_the_last_held_reason_is_resumed) {
    using R = PauseReason;
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the crossing case Settings keeps the board paused while Store closes and reopens, then
    // Store keeps it paused while Settings closes, and the last release frees it.
    const Case cases[] = {
        {"one reason held twice, resumed once",
         {hold(R::Store, true), hold(R::Store, true), release(R::Store, false)}},
        {"the settings closed over the pause window",
         {hold(R::PauseWindow, true), hold(R::Settings, true), release(R::Settings, true),
          release(R::PauseWindow, false)}},
        {"the pause window gone before the card it asked for",
         {hold(R::PauseWindow, true), hold(R::AdCard, true), release(R::PauseWindow, true),
          release(R::AdCard, false)}},
        {"reasons never held, resumed",
         {release(R::Hammer, false), hold(R::Loading, true), release(R::Settings, true),
          release(R::Loading, false), release(R::Loading, false)}},
        {"two screens crossing",
         {hold(R::Store, true), hold(R::Settings, true), release(R::Store, true),
          hold(R::Store, true), release(R::Settings, true), release(R::Store, false)}},
        {"all six, resumed out of order",
         {hold(R::Loading, true), hold(R::Settings, true), hold(R::Store, true),
          hold(R::AdCard, true), hold(R::PauseWindow, true), hold(R::Hammer, true),
          release(R::Hammer, true), release(R::PauseWindow, true), release(R::Loading, true),
          release(R::AdCard, true), release(R::Store, true), release(R::Settings, false)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager, so each list has to end with nothing held. A reason left
        // over from the case before would falsify the next one, hence the assertion that ends the
        // test.
        ASSERT_FALSE(manager().pauseReasons().any());
        ASSERT_FALSE(manager().gamePaused);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.pauses) {
                manager().pause(step.reason);
            } else {
                manager().resume(step.reason);
            }
            EXPECT_EQ(manager().gamePaused, step.pausedAfter) << "step " << i;
            EXPECT_EQ(manager().pauseReasons().any(), step.pausedAfter) << "step " << i;
            // The step's own reason is checked apart from the flag: held after a pause, not held
            // after a resume, even when the board stays paused for another reason.
            EXPECT_EQ(manager().pauseReasons().paused(step.reason), step.pauses) << "step " << i;
        }
    }
}

// A screen that closes over the open pause window leaves the board paused under the window, so
// a drag there moves nothing; the window's resume then gives the board back.
TEST_F(DriverTest, a_screen_closed_over_the_pause_window_leaves_the_board_paused_under_it) {
    struct Case {
        const char* name;
        std::function<void()> open, close;
    };
    const Case cases[] = {
        {"settings", [] { game::UIEvent::instance->OpenSetting(); },
         [] { game::UIEvent::instance->CloseSetting(); }},
        {"store", [] { game::Store::instance->OpenStore(); },
         [] { game::Store::instance->CloseStore(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.pause();
        c.open();
        // Time runs after the opening and again after the closing, so a resume that came some
        // frames late would be noticed too.
        driver.runSeconds(0.5);
        c.close();
        driver.runSeconds(0.5);
        EXPECT_TRUE(manager().gamePaused);
        // The refused drop leaves the compound waiting, and the drop after the resume needs it.
        EXPECT_FALSE(dropLands(driver));

        driver.resume();
        EXPECT_FALSE(manager().gamePaused);
        EXPECT_TRUE(dropLands(driver));
    }
}

TEST_F(DriverTest, the_fly_out_into_the_trash_can_ending_under_the_pause_window_keeps_it_paused) {
    driver.pause();
    game::DiceCompound::instance->RespawnDiceCompound(game::GameManager::SINGLE_DICE_TYPE);
    driver.runSeconds(1.0);
    // Without a waiting compound the refused drop below would prove nothing, as there would be no
    // dice to land.
    ASSERT_FALSE(driver.waitingDice().empty()) << "the fly-out has ended";
    EXPECT_TRUE(manager().gamePaused);
    EXPECT_FALSE(dropLands(driver));

    driver.resume();
    EXPECT_TRUE(dropLands(driver));
}
