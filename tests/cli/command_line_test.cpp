// The program's command line, run as a user runs it: bad flags and values exit with 2 and say
// what is wrong, without echoing a flood of input back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/support/Quonterra.hpp"

using testsupport::firstLine;
using testsupport::quonterra;

// Every case starts the real program and expects exit code 2. The cases cover values out of range,
// flags that do not go together, missing arguments and unknown words, with some flags placed
// before the command and some after it.
TEST(CommandLine, a_bad_value_exits_with_2_and_says_what_was_expected) {
    // One digit and 300 zeros make the 301 bytes that the message reports; it echoes just the
    // start of the value. The long `bogus` word is cut in the same way: 5 + 100 letters give 105
    // bytes.
    const std::string longNumber = "1" + std::string(300, '0');
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Zero is outside the range and 86400 inside it, so 0 and 86401 are the nearest whole numbers
    // to refuse. `nan` needs its own case because it compares false with both limits, so a test
    // for "too small or too large" would let it through.
    const std::string seconds =
        "quonterra: --quit-after: expected a number of seconds greater than 0 and at most 86400, "
        "got ";
    // The upper limit is 2^64 - 1, so 18446744073709551616 is the first number too large. `-1` is
    // tried because the C library's unsigned conversions accept a minus sign and wrap it round to
    // that same limit.
    const std::string seed =
        "quonterra: --seed: expected a whole number from 0 to 18446744073709551615, got ";
    // Both sides have to lie in the range: 63 and 16385 are each one step outside it. A missing,
    // third or negative number gets the same message.
    const std::string size =
        "quonterra: --size: expected WIDTHxHEIGHT, each 64 to 16384 (e.g. 540x960), got ";
    // Several cases satisfy one check in order to reach the next: the capture into a missing
    // folder also gives `--quit-after`, without which that flag's absence would be reported. 2027
    // is not a leap year, so its February ends on the 28th. `/dev/zero` has to be refused by its
    // kind, as reading it would not end.
    const Case cases[] = {
        {{"play", "--quit-after", "nan"}, seconds + "'nan'"},
        {{"play", "--quit-after", "inf"}, seconds + "'inf'"},
        {{"play", "--quit-after", "-1"}, seconds + "'-1'"},
        {{"play", "--quit-after", "0"}, seconds + "'0'"},
        {{"play", "--quit-after", "86401"}, seconds + "'86401'"},
        {{"play", "--quit-after", longNumber},
         seconds + "'10000000000000000000000000000000... "
                   "(301 bytes)'"},
        {{"bot", "--games", "abc"},
         "quonterra: --games: expected a whole number from 1 to 1000000, got 'abc'"},
        {{"bot", "--games", "0"},
         "quonterra: --games: expected a whole number from 1 to 1000000, got '0'"},
        {{"bot", "--games", "1", "--seed", "-1"}, seed + "'-1'"},
        {{"bot", "--games", "1", "--seed", "18446744073709551616"},
         seed + "'18446744073709551616'"},
        {{"sim", "-", "--seed", "1.5"}, seed + "'1.5'"},
        {{"--seed", "x", "sim", "-"}, seed + "'x'"},
        {{"sim"}, "quonterra: script is required"},
        {{"bot"}, "quonterra: --games is required"},
        {{"sim", "-", "--assets", "/nonexistent"},
         "quonterra: the assets folder /nonexistent does not hold Lang/English.txt"},
        {{"play", "--capture", "x.png"}, "quonterra: --capture needs --quit-after"},
        {{"bot", "--games", "1", "--resume"},
         "quonterra: --resume needs --data-dir (the folder that keeps the game)"},
        {{"bogus" + std::string(100, 'x')},
         "quonterra: unknown command 'bogusxxxxxxxxxxxxxxxxxxxxxxxxxxx... (105 bytes)'; the "
         "commands are play, sim, bot and replay"},
        {{"plya"}, "quonterra: unknown command 'plya'; the commands are play, sim, bot and replay"},
        {{"--seed", "5", "plya", "--games", "3"},
         "quonterra: unknown command 'plya'; the commands are play, sim, bot and replay"},
        {{"--bogus"}, "quonterra: The following argument was not expected: --bogus"},
        {{"play", "extra"}, "quonterra: The following argument was not expected: extra"},
        {{"play", "--capture", "/nonexistent/x.png", "--quit-after", "5"},
         "quonterra: --capture: the folder /nonexistent does not exist"},
        {{"play", "--theme", "blue"},
         "quonterra: --theme: expected light, dark or system, got 'blue'"},
        {{"--theme", "Dark"}, "quonterra: --theme: expected light, dark or system, got 'Dark'"},
        {{"play", "--theme", ""}, "quonterra: --theme: expected light, dark or system, got ''"},
        {{"play", "--theme"}, "quonterra: --theme: 1 required light|dark|system missing"},
        {{"--theme", "dark", "sim", "-"},
         "quonterra: --theme applies to the window (play); sim and bot draw nothing"},
        {{"--theme", "light", "bot", "--games", "1"},
         "quonterra: --theme applies to the window (play); sim and bot draw nothing"},
        {{"sim", "-", "--daily", "2027-02-29"},
         "quonterra: --daily: expected a day that the month has (01 to 28), got '2027-02-29'"},
        {{"bot", "--games", "1", "--daily", "2027-1-3"},
         "quonterra: --daily: expected a date as YYYY-MM-DD (e.g. 2027-01-03), got '2027-1-3'"},
        {{"bot", "--games", "1", "--daily", "2027-13-01"},
         "quonterra: --daily: expected a month from 01 to 12, got '2027-13-01'"},
        {{"bot", "--games", "1", "--core", "--daily", "2027-01-03"},
         "quonterra: --core plays on the rules alone, without the scene: --daily does not apply"},
        {{"play", "--daily", "2027-01-03"},
         "quonterra: The following arguments were not expected: 2027-01-03 --daily"},
        {{"play", "--size", "540"}, size + "'540'"},
        {{"sim", "-", "--size", "1170x0"}, size + "'1170x0'"},
        {{"sim", "-", "--input-log", "/nonexistent/input.log"},
         "quonterra: --input-log: the folder /nonexistent does not exist"},
        {{"play", "--size", "63x960"}, size + "'63x960'"},
        {{"play", "--size", "540x16385"}, size + "'540x16385'"},
        {{"play", "--size", "540x960x2"}, size + "'540x960x2'"},
        {{"play", "--size", "-540x960"}, size + "'-540x960'"},
        {{"play", "--script", "-", "--quit-after", "5"},
         "quonterra: --script ends with its script and saves its own captures: --quit-after does "
         "not apply"},
        {{"play", "--script", "/nonexistent.scn"},
         "quonterra: the scenario '/nonexistent.scn' does not exist"},
        {{"play", "--script", "/dev/zero"},
         "quonterra: the scenario '/dev/zero' is not a regular file"},
    };
    for (const Case& c : cases) {
        const testsupport::ProgramRun run = quonterra(c.arguments);
        // EXPECT lets the remaining cases run after a failure; the last argument tells which case
        // it was.
        EXPECT_TRUE(run.exited(2)) << c.arguments.back() << ": " << run.ending();
        // Just the first line is compared, so a case says nothing about what may follow it on the
        // error stream.
        EXPECT_EQ(firstLine(run.err), c.message);
    }
}

TEST(CommandLine, play_and_the_program_without_a_command_take_each_theme) {
    // The run gets past the theme to the next check, which needs no window.
    for (const char* theme : {"light", "dark", "system"}) {
        // The flag is tried on both sides of the command, since it is accepted in either place.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"play", "--theme", theme, "--capture", "x.png"},
              std::vector<std::string>{"--theme", theme, "play", "--capture", "x.png"}}) {
            const testsupport::ProgramRun run = quonterra(arguments);
            EXPECT_TRUE(run.exited(2)) << theme << ": " << run.ending();
            // A refused theme would also exit with 2, so it is this message, and not the code,
            // that shows the theme was taken.
            EXPECT_EQ(firstLine(run.err), "quonterra: --capture needs --quit-after") << theme;
        }
    }
}

// The seed is the largest allowed, 2^64 - 1. A signed 64-bit number or a double cannot hold it
// exactly, so a detour through either on one of the two routes could show up as a different board.
TEST(CommandLine, a_seed_is_read_alike_from_the_flag_and_from_the_script) {
    // The `-` stands for a script on standard input, which the second argument of `quonterra`
    // supplies.
    const testsupport::ProgramRun flag =
        quonterra({"sim", "--seed", "18446744073709551615", "-"}, "print\n");
    const testsupport::ProgramRun script =
        quonterra({"sim", "-"}, "seed 18446744073709551615\nprint\n");
    // Both runs must have succeeded before their output is compared, as two failed runs could
    // print the same nothing.
    ASSERT_TRUE(flag.exited(0)) << flag.err;
    ASSERT_TRUE(script.exited(0)) << script.err;
    EXPECT_EQ(flag.out, script.out);
}

TEST(CommandLine, a_restart_before_any_pause_runs_and_exits_0) {
    const testsupport::ProgramRun run = quonterra({"sim", "-"}, "restart\nprint\n");
    EXPECT_TRUE(run.exited(0)) << run.ending() << "\n" << run.err;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the output begins with the board.
    EXPECT_EQ(run.out.rfind("board\n", 0), 0u);
}

TEST(CommandLine, a_nul_byte_in_a_script_is_shown_escaped_in_the_whole_message) {
    // The length is given because a string built from the literal alone would end at the NUL. The
    // nine bytes are `pr`, the NUL, `int`, a space, `x` and the newline.
    const testsupport::ProgramRun run = quonterra({"sim", "-"}, std::string("pr\0int x\n", 9));
    EXPECT_TRUE(run.exited(2));
    // The whole error output is compared, not just its first line, so nothing may be cut off at
    // the NUL or follow the message. The NUL appears as a backslash and a zero.
    EXPECT_EQ(run.err, "scenario:1: unknown command 'pr\\0int'\n");
}

TEST(CommandLine, a_script_for_the_window_is_checked_before_the_window_opens) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"print\ndorp\n", "scenario:2: unknown command 'dorp'"},
        {"print\ncapture /nonexistent/board.png\n",
         "scenario:2: capture: the folder /nonexistent does not exist"},
    };
    for (const Case& c : cases) {
        const testsupport::ProgramRun run = quonterra({"play", "--script", "-"}, c.script);
        EXPECT_TRUE(run.exited(2)) << c.script << run.ending();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(firstLine(run.err), c.message);
    }
}
