// The platform's back gesture closes the popup on top as its own close button does, and Escape
// closes the same popups; the host is told while the gesture has a popup to close, so that on
// the bare board and under the game-over popup the platform keeps it.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/input/Input.hpp>
#include <engine/platform/HostBridge.hpp>
#include <game/board/GameManager.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/screens/Store.hpp>
#include <game/services/HouseAdCards.hpp>

#include "GameTestSupport.hpp"

namespace {

using Card = game::HouseAdCards::Card;

constexpr double kClipSeconds = 0.5;  // longer than any screen's clip or slide

// The instance is tested before it is used, so a pause window that does not exist counts as not
// shown.
bool pauseShown() {
    return game::PauseWindow::instance && game::PauseWindow::instance->shown();
}
bool settingsShown() {
    return game::GUIManager::instance->settingGUI->gameObject().activeInHierarchy();
}
bool storeOpen() {
    return game::Store::instance->isOpen();
}
// Card::None stands for no card being up, so one call tells both whether a card is open and which
// one.
Card cardShown() {
    return game::HouseAdCards::instance->shown();
}
bool paused() {
    return game::GameManager::instance->gamePaused;
}

class BackGestureTest : public gametest::DriverTest {
  protected:
    // The reference form of dynamic_cast throws std::bad_cast when the engine runs on another kind
    // of host, so a wrong setup fails the test at once. The recording host keeps backCloses, the
    // last thing the game told it about the gesture.
    engine::RecordingHostBridge& host() {
        return dynamic_cast<engine::RecordingHostBridge&>(driver.engine().host());
    }
    // The gesture goes straight into the engine's input, and half a second is then run so that a
    // closing popup has finished its clip before the test looks at it.
    void back() {
        driver.engine().input().pushBack();
        driver.runSeconds(kClipSeconds);
    }
    // Waits as long as back() does, so both gestures can be held to the same expectations.
    void escape() {
        driver.key(engine::Key::Escape);
        driver.runSeconds(kClipSeconds);
    }
};

// A popup that back closes, how the player opens it, whether it is up, and the sounds its own
// close button plays.
struct Popup {
    std::string name;
    std::function<void(cli::GameDriver&)> open;
    std::function<bool()> up;
    // Compared as a whole list, so a sound played twice fails as much as a missing one. An empty
    // list demands a silent close, as for the rewarded card.
    std::vector<int> closeSounds;
};

enum class Gesture { Back, Escape };

// Each parameter pairs one popup with one gesture, so the same body checks that Back and Escape
// end in the same state.
class EachPopup : public BackGestureTest,
                  public testing::WithParamInterface<std::tuple<Popup, Gesture>> {};

TEST_P(EachPopup, closes_as_its_close_button_does_and_the_host_gets_the_gesture_back) {
    const auto& [popup, gesture] = GetParam();
    popup.open(driver);
    driver.runSeconds(kClipSeconds);
    ASSERT_TRUE(popup.up());
    // The host has to know before the gesture arrives: the flag is already up while the popup is
    // merely open.
    EXPECT_TRUE(host().backCloses);

    // Opening the popup may have played sounds of its own; emptying the list leaves only those of
    // the close to compare.
    sounds.clear();
    if (gesture == Gesture::Back) {
        back();
    } else {
        escape();
    }
    EXPECT_FALSE(popup.up());
    EXPECT_FALSE(paused());
    EXPECT_FALSE(pauseShown()) << "closing a popup opens no pause window";
    EXPECT_EQ(sounds, popup.closeSounds);
    EXPECT_FALSE(host().backCloses);
}

// Four popups times two gestures make eight tests. The rewarded card is opened directly on
// HouseAdCards with an empty second argument, while the other three go through the driver.
INSTANTIATE_TEST_SUITE_P(
    Popups, EachPopup,
    testing::Combine(
        testing::Values(
            Popup{"settings", [](cli::GameDriver& d) { d.openSettings(); }, settingsShown, {0}},
            Popup{"store", [](cli::GameDriver& d) { d.openStore(); }, storeOpen, {0}},
            Popup{"pause_window", [](cli::GameDriver& d) { d.pause(); }, pauseShown, {0}},
            Popup{"rewarded_card",
                  [](cli::GameDriver&) { game::HouseAdCards::instance->open(Card::Rewarded, {}); },
                  [] { return cardShown() != Card::None; },
                  {}}),
        testing::Values(Gesture::Back, Gesture::Escape)),
    [](const auto& info) {
        // GoogleTest needs these suffixes to be unique and made of letters, digits and
        // underscores, hence names such as pause_window_by_escape.
        return std::get<0>(info.param).name +
               (std::get<1>(info.param) == Gesture::Back ? "_by_back" : "_by_escape");
    });

// With nothing to close, back must neither pause nor make a sound, and the host's flag stays down
// so that the platform can act on the gesture itself.
TEST_F(BackGestureTest, on_the_bare_board_back_does_nothing_and_leaves_the_gesture_to_the_host) {
    back();
    EXPECT_FALSE(pauseShown()) << "back is not Escape";
    EXPECT_FALSE(paused());
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(host().backCloses);
}

TEST_F(BackGestureTest, an_interstitial_holds_the_gesture_and_closes_only_once_its_close_works) {
    // While its close is locked the card refuses the gesture but still claims it, so the flag must
    // follow the card being up and not whether it can be closed right now.
    game::HouseAdCards::instance->open(Card::Interstitial, {});
    driver.runSeconds(kClipSeconds);
    back();
    EXPECT_EQ(cardShown(), Card::Interstitial) << "its close is still locked";
    EXPECT_TRUE(host().backCloses) << "a back now must not leave the page";

    // A full lock time is run on top of the second already spent (0.5 after opening, 0.5 inside
    // back()), so the lock is over however much of that second counted toward it.
    driver.runSeconds(game::HouseAdCards::kInterstitialLock);
    back();
    EXPECT_EQ(cardShown(), Card::None);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(host().backCloses);
}

TEST_F(BackGestureTest, one_back_closes_the_top_popup_only_and_the_host_is_told_again) {
    // The store is opened first so that the card lies over it; the order of these two calls
    // decides which popup the first back closes.
    driver.openStore();
    game::HouseAdCards::instance->open(Card::Rewarded, {});
    driver.runSeconds(kClipSeconds);
    // The host spends what it kept for the gesture on delivering it (the page's history entry).
    host().backCloses = false;
    back();
    EXPECT_EQ(cardShown(), Card::None);
    EXPECT_TRUE(storeOpen());
    // The flag was lowered by hand above, so finding it up proves that the game told the host
    // again. A game that reported only changes of its own remembered value would leave it down
    // here.
    EXPECT_TRUE(host().backCloses) << "the store under the card still takes the next back";

    back();
    EXPECT_FALSE(storeOpen());
    EXPECT_FALSE(paused());
    EXPECT_FALSE(host().backCloses);
}

TEST_F(BackGestureTest, the_game_over_popup_stays_and_the_store_over_it_closes) {
    game::GameManager::instance->showGameOver();
    // The popup gets a whole second to come up, twice the usual wait.
    driver.runSeconds(1);
    ASSERT_TRUE(game::GameOver::Instance->shown());
    EXPECT_FALSE(host().backCloses) << "the game-over popup has no close";
    back();
    EXPECT_TRUE(game::GameOver::Instance->shown());

    // The store is opened with the game-over popup's own button, so it lies over a popup that back
    // cannot close. The flag therefore goes up with the store and down again when only the
    // game-over popup is left.
    driver.click(*game::GameOver::Instance->store);
    ASSERT_TRUE(storeOpen());
    EXPECT_TRUE(host().backCloses);
    back();
    EXPECT_FALSE(storeOpen());
    EXPECT_TRUE(game::GameOver::Instance->shown());
    EXPECT_FALSE(host().backCloses);
}

TEST_F(BackGestureTest, escape_on_a_pause_window_sliding_out_opens_nothing_again) {
    driver.pause();
    sounds.clear();
    // Pushed directly instead of through escape(), whose half-second wait would let the window
    // finish sliding out before the second press.
    driver.engine().input().pushKey(engine::Key::Escape);
    // After 0.1 seconds the window is still on its way out, which is the moment the second Escape
    // has to hit.
    driver.runSeconds(0.1);
    driver.engine().input().pushKey(engine::Key::Escape);
    driver.runSeconds(kClipSeconds);
    EXPECT_FALSE(pauseShown());
    EXPECT_EQ(sounds, std::vector<int>{0}) << "the second Escape neither resumes again nor pauses";
}

}  // namespace
