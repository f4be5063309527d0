// The scenario commands of the platform services: `key K` names a key the engine knows, `back`
// is the platform's back gesture, and `share` and `feedback` press buttons that must be on
// screen.
#include <string>

#include <gtest/gtest.h>

#include <cli/GameDriver.hpp>
#include <cli/ScenarioParser.hpp>
#include <cli/ScenarioRunner.hpp>

namespace {

// Runs the script on a new driver and returns the scenario error's text, or an empty string when
// it ran to its end. Parsing and running both sit inside the try, so an error of either kind is
// returned; exceptions of other types pass through and fail the test.
std::string failureOf(const std::string& script) {
    try {
        cli::GameDriver driver{cli::GameDriver::Options{}};
        std::string printed;
        cli::runScenario(cli::parseScenario(script), driver, printed);
    } catch (const cli::ScenarioError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(ServiceCommands, a_key_is_a_letter_in_either_case_or_a_name_and_an_unknown_one_fails) {
    const auto commands =
        cli::parseScenario("key O\nkey o\nkey Escape\nkey Space\nkey Left\nkey Down\nkey Enter");
    // Fatal on purpose, since the checks below index up to commands[6].
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[0].key, engine::Key::O);
    EXPECT_EQ(commands[1].key, engine::Key::O);
    EXPECT_EQ(commands[2].key, engine::Key::Escape);
    EXPECT_EQ(commands[3].key, engine::Key::Space);
    EXPECT_EQ(commands[4].key, engine::Key::Left);
    EXPECT_EQ(commands[5].key, engine::Key::Down);
    EXPECT_EQ(commands[6].key, engine::Key::Enter);
    // The cases in order: a letter that is not in the list, two names in the wrong case (only
    // single letters may be in either case), no key at all, one argument too many, and a control
    // byte.
    for (const char* bad : {"key Q", "key escape", "key left", "key", "key O P", "key \x01"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(cli::parseScenario(bad), cli::ScenarioError);
    }
    try {
        cli::parseScenario("\nkey F13");
        FAIL();
    } catch (const cli::ScenarioError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "scenario:2: unknown key 'F13'; the keys are A B C D O P R S Escape Space Left "
                  "Right Up Down Enter");
    }
}

TEST(ServiceCommands, back_is_a_command_of_its_own_with_no_argument_and_no_key) {
    const auto commands = cli::parseScenario("back");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, cli::ScenarioCommand::Kind::Back);
    // The gesture takes no argument, and it can't be reached as a key name either.
    for (const char* bad : {"back 1", "key Back"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(cli::parseScenario(bad), cli::ScenarioError);
    }
    // The empty result means all three commands ran, so a second back in a row is accepted too.
    EXPECT_EQ(failureOf("back\nback\nprint"), "") << "with nothing to close it does nothing";
}

TEST(ServiceCommands, share_and_feedback_fail_clearly_while_their_buttons_are_not_shown) {
    EXPECT_EQ(failureOf("share"), "scenario:1: the game-over popup is not shown");
    EXPECT_EQ(failureOf("print\nfeedback"), "scenario:2: the settings screen is not open");
}
