// The bot on the rules alone (`bot --core`): its players, its line of figures, the same games as
// the scene's bot, and its command line.
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cli/Bot.hpp>
#include <cli/CoreBot.hpp>
#include <cli/GameDriver.hpp>
#include <cli/HeadlessRuns.hpp>

#include "cli/support/Quonterra.hpp"

using testsupport::firstLine;
using testsupport::quonterra;

namespace {

// The line without its times, which differ from run to run.
std::string withoutTimes(const std::string& line) {
    // The rate goes too, as it is worked out from the CPU time. Each match takes the space before
    // its name along, so the fields left over stay one space apart.
    static const std::regex times(" (wall_seconds|cpu_seconds|games_per_second)=[0-9.]+");
    return std::regex_replace(line, times, "");
}

// Builds a board from rows of text, where a dot is an empty tile and a digit its value, so '3' -
// '0' gives 3. Text is indexed by row first, but a tile is written column first. The rows must
// fill the whole board, since their lengths are not checked.
rules::Board boardOf(const std::vector<const char*>& rows) {
    rules::Board board;
    for (int row = 0; row < rules::kBoardSize; ++row) {
        for (int column = 0; column < rules::kBoardSize; ++column) {
            const char c = rows[static_cast<std::size_t>(row)][column];
            board.set({column, row}, c == '.' ? 0 : c - '0');
        }
    }
    return board;
}

}  // namespace

// A placement reads as column, row and number of turns. The first die goes on the named tile; the
// second lies to its right when unturned and to its left after two turns.
TEST(CoreBot, the_greedy_player_takes_the_merge_turning_the_pair_only_when_it_must) {
    struct Case {
        const char* what;
        std::vector<const char*> board;
        std::vector<int> dice;
        cli::Placement expected;
    };
    // Only (3, 3) and (4, 3) are free, and a 4 merges only at (4, 3).
    const std::vector<const char*> twoFree{"12121", "21212", "12124", "212..", "12134"};
    // On `twoFree`, (4, 3) has a 4 above and a 4 below, so a third one there merges. The pair {1,
    // 4} placed at (3, 3) puts its 4 on that tile unturned. {4, 1} would put the 1 there, so it is
    // placed at (4, 3) and turned twice, which brings the 1 to (3, 3). The full board shows that
    // the player still returns a placement when nothing fits.
    const Case cases[] = {
        {"a 3 between two 3s", {".....", ".....", "3.3..", ".....", "....."}, {3}, {1, 2, 0}},
        {"the pair's second die is the 4: unturned", twoFree, {1, 4}, {3, 3, 0}},
        {"the pair's first die is the 4: turned twice, the 1 left of it",
         twoFree,
         {4, 1},
         {4, 3, 2}},
        {"no free tile: the top-left tile",
         {"12121", "21212", "12121", "21212", "12121"},
         {3},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        cli::BoardValues values{};
        const rules::Board board = boardOf(c.board);
        for (int row = 0; row < rules::kBoardSize; ++row) {
            for (int column = 0; column < rules::kBoardSize; ++column) {
                // The plain values are indexed by row and then column, the reverse of the order in
                // a tile.
                values[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                    board.at({column, row});
            }
        }
        EXPECT_EQ(cli::choosePlacement(values, c.dice), c.expected) << c.what;
    }
}

TEST(CoreBot, the_line_gives_games_per_second_by_cpu_time) {
    struct Case {
        double wallSeconds, cpuSeconds;
        std::string expected;
    };
    // 1000 games in 2 CPU seconds are 500 a second, whether the run took 2 or 4 seconds of wall
    // time. With no CPU time measured the rate is 0, not the result of a division by zero.
    const Case cases[] = {
        {2.0, 2.0, "wall_seconds=2.000 cpu_seconds=2.000 games_per_second=500 "},
        {4.0, 2.0, "wall_seconds=4.000 cpu_seconds=2.000 games_per_second=500 "},  // a busy host
        {0.0, 0.0, "wall_seconds=0.000 cpu_seconds=0.000 games_per_second=0 "},
    };
    for (const Case& c : cases) {
        cli::CoreBotSummary summary;
        summary.games = 1000;
        summary.player = cli::CorePlayer::random;
        summary.drops = 31000;
        summary.wallSeconds = c.wallSeconds;
        summary.cpuSeconds = c.cpuSeconds;
        // 61.25 is exact in binary and lies halfway between 61.2 and 61.3; rounding a tie to the
        // even digit gives the 61.2 expected below.
        summary.meanScore = 61.25;
        summary.maxScore = 300;
        summary.maxValue = 7;
        EXPECT_EQ(summary.line(), "games=1000 player=random drops=31000 " + c.expected +
                                      "mean_score=61.2 max_score=300 max_value=7");
    }
}

// Plays the same seed through the scene and through the rules alone, then compares the results.
// Any difference in the dice dealt or the moves chosen is likely to show in the scores.
TEST(CoreBot, the_greedy_player_plays_the_scene_bots_games_on_the_rules_alone) {
    // Seeds whose first restart deals other dice than it would without the scene's first die.
    for (const std::uint64_t seed : {1ull, 2ull}) {
        cli::GameDriver::Options options;
        options.seed = seed;
        options.recordSounds = false;
        cli::GameDriver driver(options);
        driver.start();
        // Three games in one run take in the dice dealt after a restart, not just those of the
        // first game.
        const cli::BotSummary scene = cli::playGames(driver, 3);
        const cli::CoreBotSummary core = cli::playCoreGames(seed, 3, cli::CorePlayer::greedy);
        EXPECT_EQ(core.games, scene.games) << seed;
        EXPECT_DOUBLE_EQ(core.meanScore, scene.meanScore) << seed;
        EXPECT_EQ(core.maxScore, scene.maxScore) << seed;
        EXPECT_EQ(core.maxValue, scene.maxValue) << seed;
    }
}

// Steps through the recorded actions from the recorded start and counts drops, finished games and
// scores afresh, so the summary is checked against figures that the player did not supply.
TEST(CoreBot, a_recorded_run_replays_on_the_rules_to_the_same_games) {
    for (const cli::CorePlayer player : {cli::CorePlayer::random, cli::CorePlayer::greedy}) {
        cli::CoreGamesRecord record;
        const cli::CoreBotSummary played = cli::playCoreGames(3, 5, player, &record);
        rules::GameState state = record.start;
        rules::Events events;
        long long drops = 0;
        long long totalScore = 0;
        int ended = 0;
        for (const rules::Action& action : record.actions) {
            rules::step(state, action, events);
            // A refused action would mean that the replay has left the recorded game, and the
            // steps after it would prove nothing, so the test stops here.
            ASSERT_TRUE(events.accepted());
            // The other actions recorded are not drops and must not be counted as such.
            drops += action.kind == rules::ActionKind::drop ? 1 : 0;
            // The score is added at the step that ends the game, before a later action can start
            // the next one and change it.
            if (events.gameOver) {
                totalScore += state.score;
                ++ended;
            }
        }
        EXPECT_EQ(ended, played.games);
        EXPECT_EQ(drops, played.drops);
        EXPECT_DOUBLE_EQ(static_cast<double>(totalScore) / ended, played.meanScore);
    }
}

TEST(CoreBot, the_same_seed_prints_the_same_line_and_another_seed_another) {
    for (const char* player : {"greedy", "random"}) {
        // The seed's value has to stay last, because the other run is made by replacing the last
        // argument.
        const std::vector<std::string> arguments{"bot",     "--core", "--player", player,
                                                 "--games", "40",     "--seed",   "11"};
        const testsupport::ProgramRun first = quonterra(arguments);
        const testsupport::ProgramRun again = quonterra(arguments);
        std::vector<std::string> other = arguments;
        other.back() = "12";
        const testsupport::ProgramRun another = quonterra(other);
        ASSERT_TRUE(first.exited(0)) << first.ending() << "\n" << first.err;
        ASSERT_TRUE(again.exited(0)) << again.ending() << "\n" << again.err;
        ASSERT_TRUE(another.exited(0)) << another.ending() << "\n" << another.err;
        EXPECT_EQ(first.err, "");
        // The pattern has to match the entire output, closing newline included, so a second line
        // or an extra field fails the test.
        EXPECT_TRUE(std::regex_match(
            first.out, std::regex(std::string("games=40 player=") + player +
                                  " drops=[0-9]+ wall_seconds=[0-9.]+ cpu_seconds=[0-9.]+ "
                                  "games_per_second=[0-9]+ mean_score=[0-9.]+ max_score=[0-9]+ "
                                  "max_value=[0-9]\n")))
            << first.out;
        // The times are taken out first, since two runs of the same games seldom take equally
        // long.
        EXPECT_EQ(withoutTimes(first.out), withoutTimes(again.out));
        EXPECT_NE(withoutTimes(first.out), withoutTimes(another.out));
    }
    // Greedy is the default player.
    const testsupport::ProgramRun plain =
        quonterra({"bot", "--core", "--games", "40", "--seed", "11"});
    const testsupport::ProgramRun greedy =
        quonterra({"bot", "--core", "--player", "greedy", "--games", "40", "--seed", "11"});
    EXPECT_EQ(withoutTimes(plain.out), withoutTimes(greedy.out));
}

TEST(CoreBot, a_flag_of_the_scene_or_a_bad_player_is_refused_with_2_and_says_why) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::string notApplying =
        "quonterra: --core plays on the rules alone, without the "
        "scene: ";
    // `--data-dir` is refused both before and after the command. The sound values given with the
    // scene's flags, such as `/tmp`, leave the mode as the reason for refusal. `--games` keeps its
    // own check here: 1000001 is one above the limit.
    const Case cases[] = {
        {{"bot", "--games", "1", "--player", "random"},
         "quonterra: --player needs --core (the scene's bot plays greedy)"},
        {{"bot", "--core", "--games", "1", "--player", "fast"},
         "quonterra: --player: expected greedy or random, got 'fast'"},
        {{"bot", "--core", "--games", "1", "--player", ""},
         "quonterra: --player: expected greedy or random, got ''"},
        {{"bot", "--core", "--games", "1", "--resume"}, notApplying + "--resume does not apply"},
        {{"bot", "--core", "--games", "1", "--data-dir", "/tmp"},
         notApplying + "--data-dir does not apply"},
        {{"--data-dir", "/tmp", "bot", "--core", "--games", "1"},
         notApplying + "--data-dir does not apply"},
        {{"bot", "--core", "--games", "1", "--settings", "x.json"},
         notApplying + "--settings does not apply"},
        {{"bot", "--core", "--games", "1", "--assets", "/tmp"},
         notApplying + "--assets does not apply"},
        {{"bot", "--core", "--games", "1", "--lang", "English"},
         notApplying + "--lang does not apply"},
        {{"bot", "--core"}, "quonterra: --games is required"},
        {{"bot", "--core", "--games", "1000001"},
         "quonterra: --games: expected a whole number from 1 to 1000000, got '1000001'"},
        {{"bot", "--core", "--games", "1", "--seed", "-3"},
         "quonterra: --seed: expected a whole number from 0 to 18446744073709551615, got '-3'"},
        {{"sim", "-", "--core"}, "quonterra: The following argument was not expected: --core"},
    };
    for (const Case& c : cases) {
        const testsupport::ProgramRun run = quonterra(c.arguments);
        EXPECT_TRUE(run.exited(2)) << c.arguments.back() << ": " << run.ending();
        EXPECT_EQ(firstLine(run.err), c.message);
        // A refused run must not leave a summary line that a script could take for a result.
        EXPECT_EQ(run.out, "");
    }
}

TEST(CoreBot, a_summary_line_that_cannot_be_written_fails_the_run) {
    std::ostringstream out;
    std::ostringstream err;
    // With this bit set every write to the stream fails, so no full disk is needed.
    out.setstate(std::ios::badbit);  // as a full disk leaves it
    EXPECT_EQ(cli::runCoreBot(1, 2, cli::CorePlayer::random, out, err), 2);
    EXPECT_EQ(err.str(), "quonterra: bot --core: the summary line could not be written\n");

    std::ostringstream written;
    // The arguments 1 and 2 are the seed and the number of games, as `games=2` below shows. `err`
    // still holds the first run's message, so this run is judged by its return value and its line.
    EXPECT_EQ(cli::runCoreBot(1, 2, cli::CorePlayer::random, written, err), 0);
    EXPECT_EQ(written.str().rfind("games=2 player=random ", 0), 0u) << written.str();
}

TEST(SceneBot, a_summary_line_that_cannot_be_written_fails_the_run) {
    std::ostringstream out;
    std::ostringstream err;
    out.setstate(std::ios::badbit);  // as a full disk leaves it
    EXPECT_EQ(cli::runBot(cli::HeadlessOptions{}, 1, out, err), 2);
    // The message is searched for within the error output, which leaves room for other text around
    // it; the test of the core bot above asks for an exact match.
    EXPECT_NE(err.str().find("quonterra: bot: the summary line could not be written\n"),
              std::string::npos)
        << err.str();
}
