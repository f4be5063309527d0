// The bot's one line of figures: its rate is by the process's CPU time, with the wall time kept
// beside it, so that a loaded machine (more wall time, the same CPU time) does not halve it.
#include <string>

#include <gtest/gtest.h>

#include <cli/Bot.hpp>
#include <cli/GameDriver.hpp>

namespace {

TEST(BotSummary, frames_per_second_are_by_cpu_time_with_the_wall_time_beside_them) {
    struct Case {
        double wallSeconds, cpuSeconds;
        std::string expected;
    };
    const Case cases[] = {
        {2.0, 2.0, "wall_seconds=2.000 cpu_seconds=2.000 frames_per_second=600 "},
        {4.0, 2.0, "wall_seconds=4.000 cpu_seconds=2.000 frames_per_second=600 "},   // a busy host
        {0.5, 1.0, "wall_seconds=0.500 cpu_seconds=1.000 frames_per_second=1200 "},  // threads
        {1.0, 0.0, "wall_seconds=1.000 cpu_seconds=0.000 frames_per_second=0 "},
    };
    for (const Case& c : cases) {
        cli::BotSummary summary;
        summary.games = 3;
        summary.frames = 1200;
        summary.wallSeconds = c.wallSeconds;
        summary.cpuSeconds = c.cpuSeconds;
        EXPECT_NE(summary.line().find(c.expected), std::string::npos) << summary.line();
    }
}

TEST(BotSummary, a_run_measures_both_its_cpu_time_and_its_wall_time) {
    cli::GameDriver driver({});
    driver.start();
    const cli::BotSummary summary = cli::playGames(driver, 1);
    EXPECT_EQ(summary.games, 1);
    EXPECT_GT(summary.frames, 0);
    EXPECT_GT(summary.cpuSeconds, 0.0);
    EXPECT_GT(summary.wallSeconds, 0.0);
}

}  // namespace
