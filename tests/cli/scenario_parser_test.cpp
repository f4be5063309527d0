// The scenario parser: what it reads from good lines, and every message for a bad one.
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cli/ScenarioParser.hpp>

namespace {

// The message a script is refused with, or "" when it is accepted.
std::string refusal(const std::string& script) {
    // Only ScenarioError counts as a refusal. Another exception type passes through and fails the
    // calling test, so a crash in the parser is not taken for a message.
    try {
        cli::parseScenario(script);
    } catch (const cli::ScenarioError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(ScenarioParser, reads_each_command_with_its_line_and_arguments) {
    const std::vector<cli::ScenarioCommand> commands = cli::parseScenario(
        "# a comment\n"
        "seed 18446744073709551615\n"
        "\n"
        "board   # five rows follow\n"
        ". . 4 . .\n"
        ". . 4 . .\n"
        ". 3 . 3 .\n"
        ". . . . .\n"
        "7 . . . 1\n"
        "next 2 5\r\n"
        "drop 1 3 -0.25 1e-1\n"
        "wait 2.5\n"
        "coins 1000000000\n"
        "hammer 4 0\n"
        "bomb 2\n");
    using Kind = cli::ScenarioCommand::Kind;
    // The five rows belong to the board command, so fifteen lines of script give eight commands.
    // ASSERT protects the indexing that follows.
    ASSERT_EQ(commands.size(), 8u);
    EXPECT_EQ(commands[0].kind, Kind::Seed);
    EXPECT_EQ(commands[0].line, 2);
    // This is 2^64 - 1, the largest seed accepted; the refusals below try the number one above it.
    EXPECT_EQ(commands[0].seed, 18446744073709551615ull);
    EXPECT_EQ(commands[1].kind, Kind::Board);
    EXPECT_EQ(commands[1].line, 4);
    // The board is indexed by row and then column, counted from 0 at the first line written: the 4
    // in the middle of the first row is board[0][2]. A '.' is stored as 0, as board[3][3] shows.
    EXPECT_EQ(commands[1].board[0][2], 4);
    EXPECT_EQ(commands[1].board[2][1], 3);
    EXPECT_EQ(commands[1].board[4][0], 7);
    EXPECT_EQ(commands[1].board[4][4], 1);
    EXPECT_EQ(commands[1].board[3][3], 0);
    EXPECT_EQ(commands[2].dice, (std::vector<int>{2, 5}));
    EXPECT_EQ(commands[2].line, 10);
    EXPECT_EQ(commands[3].column, 1);
    EXPECT_EQ(commands[3].row, 3);
    EXPECT_FLOAT_EQ(commands[3].dx, -0.25f);
    // The script gives 1e-1, so offsets may be written with an exponent. The float comparison
    // allows for 0.1 having no exact binary form.
    EXPECT_FLOAT_EQ(commands[3].dy, 0.1f);
    EXPECT_DOUBLE_EQ(commands[4].seconds, 2.5);
    // The top of the allowed range is itself accepted; one coin more is refused in the table of
    // bad lines.
    EXPECT_EQ(commands[5].coins, 1000000000);
    EXPECT_EQ(commands[6].column, 4);
    EXPECT_EQ(commands[6].row, 0);
    // A bomb takes a row alone, so its single argument lands in row and not in column, where drop
    // and hammer put their first one.
    EXPECT_EQ(commands[7].row, 2);
}

TEST(ScenarioParser, reads_each_screen_command_as_its_own_kind) {
    using Kind = cli::ScenarioCommand::Kind;
    // Each command stands on a line of its own with no blanks between, so command i must report
    // line i + 1. The second store line has extra spaces and a comment, neither of which may
    // change how its two words are read.
    const std::vector<cli::ScenarioCommand> commands = cli::parseScenario(
        "settings\nsettings close\nmaster\ncontact\nrate\nstorepage\nstore\n"
        "store   close # with a comment\nslide left\nslide right\neffects\n");
    const Kind kinds[] = {Kind::Settings,  Kind::SettingsClose, Kind::Master, Kind::Contact,
                          Kind::Rate,      Kind::StorePage,     Kind::Store,  Kind::StoreClose,
                          Kind::SlideLeft, Kind::SlideRight,    Kind::Effects};
    // Checked with ASSERT because the loop indexes both lists by the same i; the kinds are in the
    // order of the script.
    ASSERT_EQ(commands.size(), std::size(kinds));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].kind, kinds[i]) << "line " << i + 1;
        EXPECT_EQ(commands[i].line, static_cast<int>(i) + 1);
    }
}

TEST(ScenarioParser, reads_a_hold_its_release_a_capture_and_the_hammer_button_alone) {
    using Kind = cli::ScenarioCommand::Kind;
    // The number of arguments picks the kind here: capture with "after S" becomes CaptureLater,
    // and hammer with no tile becomes HammerButton. A hold fills the same column, row and offset
    // fields as a drop.
    const std::vector<cli::ScenarioCommand> commands = cli::parseScenario(
        "hold 3 1 0.2 -0.1\ncapture out/held.png # the preview\nrelease\n"
        "capture later.png after 0.25\nhammer\n");
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].kind, Kind::Hold);
    EXPECT_EQ(commands[0].column, 3);
    EXPECT_EQ(commands[0].row, 1);
    EXPECT_FLOAT_EQ(commands[0].dx, 0.2f);
    EXPECT_FLOAT_EQ(commands[0].dy, -0.1f);
    EXPECT_EQ(commands[1].kind, Kind::Capture);
    // The path is kept as written, and the comment after it is cut off.
    EXPECT_EQ(commands[1].file, "out/held.png");
    EXPECT_EQ(commands[2].kind, Kind::Release);
    EXPECT_EQ(commands[3].kind, Kind::CaptureLater);
    EXPECT_EQ(commands[3].file, "later.png");
    EXPECT_DOUBLE_EQ(commands[3].seconds, 0.25);
    EXPECT_EQ(commands[4].kind, Kind::HammerButton);
}

TEST(ScenarioParser, refuses_every_kind_of_bad_line_with_its_own_message) {
    struct Case {
        std::string script;
        std::string message;
    };
    // A NUL inside a plain literal would end the text when it is converted to a string. Joining it
    // on as a std::string keeps the byte, so the parser really sees "dr", NUL, "op".
    const std::string nul(1, '\0');
    const std::string captureUsage =
        "usage: capture FILE [after S] (a PNG file; no spaces in its path)";
    const Case cases[] = {
        {"dorp", "scenario:1: unknown command 'dorp'"},
        {"print\n\n# x\nDrop 1 1", "scenario:4: unknown command 'Drop'"},
        {"dr" + nul + "op 1", "scenario:1: unknown command 'dr\\0op'"},
        {"print\x1b[2J", "scenario:1: unknown command 'print\\x1b[2J'"},
        {std::string(100, 'x'),
         "scenario:1: unknown command 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (100 bytes)'"},
        {"seed", "scenario:1: usage: seed N"},
        {"seed 1 2", "scenario:1: usage: seed N"},
        {"seed -1",
         "scenario:1: seed: expected a whole number from 0 to 18446744073709551615, "
         "got '-1'"},
        {"seed 18446744073709551616",
         "scenario:1: seed: expected a whole number from 0 to 18446744073709551615, got "
         "'18446744073709551616'"},
        {"seed 0x10",
         "scenario:1: seed: expected a whole number from 0 to 18446744073709551615, "
         "got '0x10'"},
        {"board 1", "scenario:1: usage: board, then 5 lines of 5 tokens ('.' or 1 to 7)"},
        {"board\n. . . . .\n. . . . .",
         "scenario:4: the board needs 5 rows, this script ends first"},
        {"board\n. . . . .\n. . . .\n",
         "scenario:3: a board row needs 5 tokens ('.' or 1 to 7), got 4"},
        {"board\n. . . . .\n. . . . .\n\n",
         "scenario:4: a board row needs 5 tokens ('.' or 1 to 7), got 0"},
        {"board\n. . . . .\n. . . . .\n. . 8 . .", "scenario:4: a die value must be 1 to 7, got 8"},
        {"board\n. . . . .\n. . x . .", "scenario:3: expected a die value, got 'x'"},
        {"next", "scenario:1: usage: next V or next V W"},
        {"next 1 2 3", "scenario:1: usage: next V or next V W"},
        {"next 0", "scenario:1: a die value must be 1 to 7, got 0"},
        {"next 1 2.5", "scenario:1: expected a die value, got '2.5'"},
        {"drop 1", "scenario:1: usage: drop C R [DX DY]"},
        {"drop 1 1 0.5", "scenario:1: usage: drop C R [DX DY]"},
        {"drop 5 1", "scenario:1: the column must be 0 to 4, got 5"},
        {"drop 1 -1", "scenario:1: the row must be 0 to 4, got -1"},
        {"drop a 1", "scenario:1: expected the column, got 'a'"},
        {"drop 99999999999999999999 1",
         "scenario:1: expected the column, got '99999999999999999999'"},
        {"drop 1 1 1e300 0", "scenario:1: an offset must be -10 to 10 world units, got 1e300"},
        {"drop 1 1 0 -10.5", "scenario:1: an offset must be -10 to 10 world units, got -10.5"},
        {"drop 1 1 nan 0", "scenario:1: expected an offset, got 'nan'"},
        {"drop 1 1 0 inf", "scenario:1: expected an offset, got 'inf'"},
        {"drop 1 1 0 1e400", "scenario:1: expected an offset, got '1e400'"},
        {"hold 1", "scenario:1: usage: hold C R [DX DY]"},
        {"hold 1 1 0.5", "scenario:1: usage: hold C R [DX DY]"},
        {"hold 1 5", "scenario:1: the row must be 0 to 4, got 5"},
        {"hold 1 1 0 11", "scenario:1: an offset must be -10 to 10 world units, got 11"},
        {"release now", "scenario:1: usage: release"},
        {"capture", "scenario:1: " + captureUsage},
        {"capture my board.png", "scenario:1: " + captureUsage},
        {"capture x.png after", "scenario:1: " + captureUsage},
        {"capture x.png later 1", "scenario:1: " + captureUsage},
        {"capture x.png after 1 2", "scenario:1: " + captureUsage},
        {"capture x.png after -1", "scenario:1: a capture waits 0 to 3600 seconds, got -1"},
        {"capture x.png after soon", "scenario:1: expected a number of seconds, got 'soon'"},
        {"capture a\x1b[2J.png",
         "scenario:1: a capture's file name may hold no control bytes, got 'a\\x1b[2J.png'"},
        {"tap 1", "scenario:1: usage: tap"},
        {"wait", "scenario:1: usage: wait S"},
        {"wait -1", "scenario:1: wait takes 0 to 3600 seconds, got -1"},
        {"wait 3601", "scenario:1: wait takes 0 to 3600 seconds, got 3601"},
        {"wait soon", "scenario:1: expected a number of seconds, got 'soon'"},
        {"print now", "scenario:1: usage: print"},
        {"coins", "scenario:1: usage: coins N"},
        {"coins -1", "scenario:1: a number of coins must be 0 to 1000000000, got -1"},
        {"coins 1000000001",
         "scenario:1: a number of coins must be 0 to 1000000000, got 1000000001"},
        {"coins 1e3", "scenario:1: expected a number of coins, got '1e3'"},
        {"hammer 1", "scenario:1: usage: hammer C R, or hammer (its button alone)"},
        {"hammer 1 2 3", "scenario:1: usage: hammer C R, or hammer (its button alone)"},
        {"hammer 1 7", "scenario:1: the row must be 0 to 4, got 7"},
        {"trash now", "scenario:1: usage: trash"},
        {"bomb", "scenario:1: usage: bomb R"},
        {"bomb 5", "scenario:1: the row must be 0 to 4, got 5"},
        {"pause 1", "scenario:1: usage: pause"},
        {"resume 1", "scenario:1: usage: resume"},
        {"restart 1", "scenario:1: usage: restart"},
        {"settings open", "scenario:1: usage: settings or settings close"},
        {"settings close now", "scenario:1: usage: settings or settings close"},
        {"store open", "scenario:1: usage: store or store close"},
        {"slide", "scenario:1: usage: slide left or slide right"},
        {"slide up", "scenario:1: usage: slide left or slide right"},
        {"slide left 2", "scenario:1: usage: slide left or slide right"},
        {"slide Left", "scenario:1: usage: slide left or slide right"},
        {"master on", "scenario:1: usage: master"},
        {"contact me", "scenario:1: usage: contact"},
        {"rate 5", "scenario:1: usage: rate"},
        {"storepage 1", "scenario:1: usage: storepage"},
        {"effects off", "scenario:1: usage: effects"},
        {"reward 100", "scenario:1: usage: reward"},
        {"ad", "scenario:1: usage: ad watch or ad close"},
        {"ad open", "scenario:1: usage: ad watch or ad close"},
        {"ad close now", "scenario:1: usage: ad watch or ad close"},
    };
    // The whole message is compared, line number and quoting included, so rewording one in the
    // parser means changing its row here. A script wrongly accepted shows up as "" against the
    // expected text.
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.script), c.message) << c.script;
    }
}

TEST(ScenarioParser, stops_at_the_first_bad_line_and_accepts_an_empty_script) {
    EXPECT_EQ(refusal("print\ndorp\nnext 9\n"), "scenario:2: unknown command 'dorp'");
    // Here "" means accepted. A script without commands is valid, whether it is empty or holds
    // just spaces, newlines and comments.
    EXPECT_EQ(refusal(""), "");
    EXPECT_EQ(refusal("\n  \n# only comments\n"), "");
}
