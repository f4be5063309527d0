// Every scenario command in every state a script can reach (and the in-between states of a
// drop), run in-process: each either works or fails with a ScenarioError naming its line, and
// the game can still be printed afterwards.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cli/AdActions.hpp>
#include <cli/GameDriver.hpp>
#include <cli/GameView.hpp>
#include <cli/ScenarioParser.hpp>
#include <cli/ScenarioRunner.hpp>
#include <game/board/GameManager.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/tools/InGameGUI.hpp>

#include "game/GameTestSupport.hpp"

namespace {

using gametest::boardValues;

// Looked up anew on every call, so no reference to a manager is kept from one driver to the next.
game::GameManager& manager() {
    return *game::GameManager::instance;
}

// runIn calls reach on a driver that has just been started, then asks holds before it runs the
// command. A state that is no longer reached therefore fails by itself and does not quietly test
// something else.
struct State {
    // Also the suffix of the gtest name and the key the table of messages looks up, so it must be
    // unique and made of letters, digits and underscores.
    const char* name;
    std::function<void(cli::GameDriver&)> reach;
    // Whether the driver is in the state: the table means what its names say.
    std::function<bool(cli::GameDriver&)> holds;
};

// gtest finds this through the namespace of State, so it must stay beside the type. Without it a
// failing parameter would be printed as raw bytes.
void PrintTo(const State& state, std::ostream* out) {
    *out << state.name;
}

// Pause is asked about separately from idle: an open store, settings screen or ad is recognised
// below by gamePaused.
bool atRest(cli::GameDriver& driver) {
    return driver.idle() && !driver.gameOverShown() && !manager().gamePaused;
}

void fillBoardButOne(cli::GameDriver& driver) {
    // Each row is the one above shifted by one, so no two dice side by side or one above the other
    // are equal. The single gap is at column 4, row 4.
    driver.setBoard(boardValues({"12345", "23456", "34561", "45612", "5612."}));
}

const State kStates[] = {
    {"fresh", [](cli::GameDriver&) {}, atRest},
    {"paused", [](cli::GameDriver& driver) { driver.pause(); },
     [](cli::GameDriver&) { return game::PauseWindow::instance->shown(); }},
    {"game_over",
     [](cli::GameDriver& driver) {
         // No 7 is on the board, so this drop finds no equal neighbour: it fills the last tile and
         // leaves no room.
         fillBoardButOne(driver);
         driver.setNext({7});
         driver.drop(4, 4);
     },
     [](cli::GameDriver& driver) { return driver.gameOverShown(); }},
    {"a_new_game_after_game_over",
     [](cli::GameDriver& driver) {
         // The game has to be over before the restart for this to differ from the pause window's
         // restart below. Here atRest holds with no ad to close.
         fillBoardButOne(driver);
         driver.setNext({7});
         driver.drop(4, 4);
         driver.restart();
     },
     atRest},
    {"a_full_board_with_a_die_waiting",
     [](cli::GameDriver& driver) {
         // All 25 tiles are taken before the die is set, so the die waits with nowhere to go, a
         // position that drop alone would not leave.
         driver.setBoard(boardValues({"12345", "23456", "34561", "45612", "56123"}));
         driver.setNext({1});
     },
     [](cli::GameDriver& driver) { return driver.waitingDice().size() == 1; }},
    {"a_refused_drop_flying_back",
     [](cli::GameDriver& driver) {
         // The tile at column 2, row 2 already holds the 3. beginDrop is used in place of drop so
         // that the command arrives while the die is still moving, which is what the idle check
         // confirms.
         driver.setBoard(boardValues({".....", ".....", "..3..", ".....", "....."}));
         driver.setNext({1});
         driver.beginDrop(2, 2);
     },
     [](cli::GameDriver& driver) { return !driver.idle(); }},
    {"a_cascade_under_way",
     [](cli::GameDriver& driver) {
         // The 1 lands between two 1s and directly above a connected group of three 2s, so the
         // first merge can lead on to a second. The command arrives before that has played out.
         driver.setBoard(boardValues({".....", ".....", ".1.1.", "..2..", ".22.."}));
         driver.setNext({1});
         driver.beginDrop(2, 2);
     },
     [](cli::GameDriver& driver) { return !driver.idle(); }},
    {"a_pair_turned_once",
     [](cli::GameDriver& driver) {
         driver.setNext({1, 2});
         driver.tap();
     },
     [](cli::GameDriver& driver) { return driver.waitingDice().size() == 2; }},
    {"hammer_mode",
     [](cli::GameDriver& driver) {
         driver.setBoard(boardValues({"3....", ".....", ".....", ".....", "....."}));
         driver.click(*game::InGameGUI::instance->hammerButton);
     },
     [](cli::GameDriver&) { return game::InGameGUI::instance->useHammer; }},
    {"no_coins", [](cli::GameDriver& driver) { driver.setCoins(0); }, atRest},
    {"a_bomb_held",
     [](cli::GameDriver& driver) {
         // The drop completes three 7s in the bottom row. The game then runs on for two seconds
         // before skillCount is expected to be 1.
         driver.setBoard(boardValues({".....", ".....", ".....", "2....", "77.1."}));
         driver.setNext({7});
         driver.drop(2, 4);
         driver.runSeconds(2.0);
     },
     [](cli::GameDriver&) { return manager().skillCount == 1; }},
    // The first interstitial of the run comes up over the restart; the player closes it.
    {"restarted_from_the_pause_window",
     [](cli::GameDriver& driver) {
         // Without closeAd this would be the next state in the table, with the ad shown and the
         // game paused, and atRest would not hold.
         driver.restart();
         driver.closeAd();
     },
     atRest},
    {"an_interstitial_on_screen", [](cli::GameDriver& driver) { driver.restart(); },
     [](cli::GameDriver&) { return cli::adShown() && manager().gamePaused; }},
    {"a_rewarded_ad_on_screen",
     [](cli::GameDriver& driver) {
         // The store must be opened before reward, which otherwise fails with "the store is not
         // open".
         driver.runSeconds(1.0);
         driver.openStore();
         driver.reward();
     },
     [](cli::GameDriver&) { return cli::adShown() && manager().gamePaused; }},
    {"settings_open", [](cli::GameDriver& driver) { driver.openSettings(); },
     [](cli::GameDriver&) { return cli::settingsShown() && manager().gamePaused; }},
    {"settings_closed_with_the_master_off",
     [](cli::GameDriver& driver) {
         // The switch can be pressed only while the settings screen is open, so the order of these
         // three calls matters.
         driver.openSettings();
         driver.pressMasterSwitch();
         driver.closeSettings();
     },
     atRest},
    {"store_open", [](cli::GameDriver& driver) { driver.openStore(); },
     [](cli::GameDriver&) { return cli::storeOpen() && manager().gamePaused; }},
    {"store_on_its_last_page",
     [](cli::GameDriver& driver) {
         driver.openStore();
         driver.slide(cli::ScreenActions::Swipe::Left);
         driver.slide(cli::ScreenActions::Swipe::Left);
     },
     [](cli::GameDriver&) { return cli::storeOpen(); }},
    {"store_closed",
     [](cli::GameDriver& driver) {
         driver.openStore();
         driver.closeStore();
     },
     atRest},
};

// Every entry must parse, since these test the game and not the parser; the offsets of 9.5 are
// large but within the limit of 10. An entry of several lines may fail only on its first one:
// "release" after "hold" must not be what goes wrong.
const char* const kCommands[] = {
    "seed 3",
    "board\n. . . . .\n. 1 . . .\n. . . . .\n. . . 7 .\n. . . . .",
    "next 1",
    "next 2 3",
    "drop 2 2",
    "drop 0 4 0.3 -0.3",
    "drop 4 0 9.5 -9.5",
    "hold 1 3",
    "hold 3 1 0.3 0\nrelease",
    "release",
    "tap",
    "wait 1",
    "print",
    "coins 50",
    "hammer 1 1",
    "hammer",
    "trash",
    "bomb 2",
    "pause",
    "resume",
    "restart",
    "settings",
    "settings close",
    "master",
    "contact",
    "rate",
    "storepage",
    "store",
    "store close",
    "slide left",
    "slide right",
    "effects",
    "reward",
    "ad watch",
    "ad close",
    "back",
};

class ScenarioStates : public testing::TestWithParam<State> {};

// The game is played in a throwaway folder with the default seed, as `sim` plays it.
std::string runIn(const State& state, const std::string& command) {
    // A new driver for each command keeps one command's effects out of the next one's starting
    // state.
    cli::GameDriver driver(cli::GameDriver::Options{});
    driver.start();
    state.reach(driver);
    EXPECT_TRUE(state.holds(driver)) << state.name;
    // Parsed outside the try, so a mistyped entry in the table escapes as an exception and is not
    // mistaken for a command the game refused.
    const std::vector<cli::ScenarioCommand> commands = cli::parseScenario(command);
    std::string printed;
    std::string outcome = "ok";
    try {
        cli::runScenario(commands, driver, printed);
    } catch (const cli::ScenarioError& error) {
        // The line is checked both as a number and as the prefix of the text, since the two could
        // drift apart.
        EXPECT_EQ(error.line(), 1) << command << ": " << error.what();
        EXPECT_EQ(std::string(error.what()).rfind("scenario:1: ", 0), 0u) << error.what();
        outcome = error.what();
    }
    // Whatever happened, the game is still there and still keeps its invariants.
    printed.clear();
    // Runs after a failure as well as after success, and outside the try: a game left unable to go
    // on throws out of runIn. The half second lets unfinished movement continue before the board
    // is printed.
    cli::runScenario(cli::parseScenario("wait 0.5\nprint"), driver, printed);
    EXPECT_EQ(printed.rfind("board\n", 0), 0u) << command;
    return outcome;
}

}  // namespace

TEST_P(ScenarioStates, every_command_works_or_fails_naming_its_line) {
    for (const char* command : kCommands) {
        SCOPED_TRACE(command);
        // The outcome is dropped because either result will do here. What fails is an exception
        // other than ScenarioError from the command, or any exception from the steps around it.
        EXPECT_NO_THROW(runIn(GetParam(), command));
    }
}

INSTANTIATE_TEST_SUITE_P(Reachable, ScenarioStates, testing::ValuesIn(kStates),
                         [](const testing::TestParamInfo<State>& info) {
                             return std::string(info.param.name);
                         });

TEST(ScenarioCommandsOutOfPlace, fail_with_what_is_missing) {
    struct Case {
        const char* state;
        const char* command;
        const char* message;
    };
    // The test above accepts whatever text a refusal has; these rows fix the exact words. A
    // command that unexpectedly works returns "ok" and so fails its row.
    const Case cases[] = {
        {"fresh", "resume", "scenario:1: the pause window is not open"},
        {"game_over", "drop 2 2", "scenario:1: no compound is waiting"},
        {"game_over", "tap", "scenario:1: no compound is waiting"},
        {"game_over", "resume", "scenario:1: the pause window is not open"},
        {"fresh", "settings close", "scenario:1: the settings screen is not open"},
        {"fresh", "master", "scenario:1: the settings screen is not open"},
        {"fresh", "contact", "scenario:1: the settings screen is not open"},
        {"fresh", "rate", "scenario:1: the settings screen is not open"},
        {"fresh", "storepage", "scenario:1: the settings screen is not open"},
        {"fresh", "store close", "scenario:1: the store is not open"},
        {"fresh", "slide left", "scenario:1: the store is not open"},
        {"store_closed", "slide right", "scenario:1: the store is not open"},
        {"fresh", "effects", "scenario:1: the pause window is not open"},
        {"store_open", "effects", "scenario:1: the pause window is not open"},
        {"store_open", "master", "scenario:1: the settings screen is not open"},
        {"paused", "store close", "scenario:1: the store is not open"},
        {"settings_open", "settings",
         "scenario:1: the button 'SettingsButton' is covered by 'SettingsGUI'"},
        {"settings_open", "store",
         "scenario:1: the button 'StoreButton' is covered by 'SettingsGUI'"},
        {"store_open", "store", "scenario:1: the button 'StoreButton' is covered by 'Store'"},
        {"store_open", "pause", "scenario:1: the button 'Pause' is covered by 'Store'"},
        {"paused", "settings",
         "scenario:1: the button 'SettingsButton' is covered by 'PauseWindow'"},
    };
    for (const Case& c : cases) {
        bool found = false;
        for (const State& state : kStates) {
            if (std::string(state.name) == c.state) {
                found = true;
                EXPECT_EQ(runIn(state, c.command), c.message) << c.state << ": " << c.command;
            }
        }
        // A misspelt state name would match nothing and the row would pass without running, so a
        // missing match is itself a failure.
        EXPECT_TRUE(found) << "no state named " << c.state;
    }
}

TEST(ScenarioCommandsOutOfPlace, a_restart_before_the_pause_window_ever_opened_starts_a_new_game) {
    cli::GameDriver driver(cli::GameDriver::Options{});
    driver.start();
    // The lone 3 is what shows that the restart took effect: it must be gone from the board
    // afterwards.
    driver.setBoard(boardValues({".....", ".....", "..3..", ".....", "....."}));
    // "ad close" has to come before the checks, because the ad keeps the game paused and
    // gamePaused must be false at the end.
    std::string printed;
    // The first interstitial of the run comes up over the restart; the player closes it.
    cli::runScenario(cli::parseScenario("restart\nad close\nprint"), driver, printed);
    EXPECT_TRUE(gametest::boardHolds({".....", ".....", ".....", ".....", "....."}));
    EXPECT_FALSE(game::GameManager::instance->gamePaused);
    EXPECT_NE(printed.find("over=no"), std::string::npos);
}

TEST(ScenarioCommandsOutOfPlace, ad_commands_without_their_screen_fail_saying_what_is_missing) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case c : {Case{"reward", "scenario:1: the store is not open"},
                         Case{"ad watch", "scenario:1: no ad is on screen"},
                         Case{"ad close", "scenario:1: no ad is on screen"}}) {
        // The test does not call start() here, so the commands meet a driver straight from its
        // constructor.
        cli::GameDriver driver(cli::GameDriver::Options{});
        std::string printed;
        try {
            cli::runScenario(cli::parseScenario(c.script), driver, printed);
            // Reached only when nothing was thrown. ADD_FAILURE records the failure and carries
            // on, so the remaining scripts still run.
            ADD_FAILURE() << c.script << " did not fail";
        } catch (const cli::ScenarioError& error) {
            // Both sides are C strings, and EXPECT_EQ would compare their addresses; EXPECT_STREQ
            // compares the text.
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}
