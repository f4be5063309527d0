// The pause window opens when the program loses the player's attention or on Escape, unless the
// board is already covered or paused, and stays up when the attention comes back; Escape closes
// it as its resume button does.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/input/Input.hpp>
#include <game/board/GameManager.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/screens/Store.hpp>

#include "GameTestSupport.hpp"

namespace {

using gametest::DriverTest;

// The tests feed focus changes and Escape presses to a running game, let frames pass, then read
// the pause window and, where the board is open, the manager's gamePaused flag. The parameterized
// test first puts another screen over the board and expects the same two triggers to leave the
// pause window closed.
constexpr double kClipSeconds = 0.5;  // longer than any screen's clip

// A window that has not been created counts as not shown, because the instance is tested before it
// is used.
bool pauseShown() {
    return game::PauseWindow::instance && game::PauseWindow::instance->shown();
}

TEST_F(DriverTest, losing_the_focus_over_the_board_opens_the_pause_window_until_resumed) {
    driver.engine().input().pushFocus(false);
    driver.runSeconds(kClipSeconds);
    EXPECT_TRUE(pauseShown());
    EXPECT_TRUE(game::GameManager::instance->gamePaused);

    driver.engine().input().pushFocus(true);
    driver.runSeconds(kClipSeconds);
    EXPECT_TRUE(pauseShown()) << "coming back leaves the game paused for the player to resume";

    driver.click(*game::PauseWindow::instance->resumeButton);
    driver.runSeconds(kClipSeconds);
    EXPECT_FALSE(pauseShown());
    EXPECT_FALSE(game::GameManager::instance->gamePaused);
}

TEST_F(DriverTest, a_focus_lost_and_regained_between_two_frames_still_pauses) {
    driver.engine().input().pushFocus(false);
    // No frame runs between the two pushes, so code that compared only the focus state from one
    // frame to the next would see no change. The loss itself has to count.
    driver.engine().input().pushFocus(true);
    driver.runSeconds(kClipSeconds);
    EXPECT_TRUE(pauseShown());
}

TEST_F(DriverTest, escape_opens_the_pause_window_and_escape_again_resumes) {
    driver.key(engine::Key::Escape);
    EXPECT_TRUE(pauseShown());
    EXPECT_TRUE(game::GameManager::instance->gamePaused);

    // Forgets the sounds of opening, so the exact comparison below covers the second Escape alone
    // and fails on a missing sound as well as on a repeated one.
    sounds.clear();
    driver.key(engine::Key::Escape);
    EXPECT_FALSE(pauseShown());
    EXPECT_FALSE(game::GameManager::instance->gamePaused);
    EXPECT_EQ(sounds, std::vector<int>{0}) << "the resume button's click sound, once";
}

// What covers the board already: the pause window stays away.
struct Covered {
    std::string name;
    std::function<void()> open;
};

class FocusOverACoveredBoard : public DriverTest, public testing::WithParamInterface<Covered> {};

TEST_P(FocusOverACoveredBoard, leaves_the_pause_window_closed) {
    GetParam().open();
    driver.runSeconds(kClipSeconds);
    driver.engine().input().pushFocus(false);
    driver.runSeconds(kClipSeconds);
    EXPECT_FALSE(pauseShown());
    driver.key(engine::Key::Escape);
    EXPECT_FALSE(pauseShown()) << "nor does Escape open it";
}

// The screens are looked up inside the lambdas, when the test body calls them, because the
// parameters are made before the fixture has a game running. The names become part of the test
// names, where GoogleTest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, FocusOverACoveredBoard,
    testing::Values(Covered{"settings", [] { game::GUIManager::instance->ShowSettingGUI(); }},
                    Covered{"store", [] { game::Store::instance->OpenStore(); }},
                    Covered{"game_over", [] { game::GameManager::instance->showGameOver(); }}),
    [](const testing::TestParamInfo<Covered>& info) { return info.param.name; });

}  // namespace
