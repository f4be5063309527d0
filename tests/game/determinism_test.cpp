// A seeded game replayed move for move ends the same way, and what is shown or what a service
// does draws from a stream of its own, so it never changes the dice of a seed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <cli/GameDriver.hpp>
#include <cli/ScenarioParser.hpp>
#include <cli/ScenarioRunner.hpp>
#include <engine/app/Engine.hpp>
#include <engine/core/World.hpp>
#include <game/board/GameManager.hpp>
#include <game/merge/ExplosionEffect.hpp>
#include <game/services/AdmobManager.hpp>

namespace {

// Plays a fixed list of moves from a fresh start and returns every state printed on the way.
std::string playMoves(std::uint64_t seed) {
    cli::GameDriver::Options options;
    options.seed = seed;
    cli::GameDriver driver(options);
    driver.start();
    struct Move {
        int column, row;
        bool tapFirst;
    };
    const Move moves[] = {{2, 2, false}, {1, 2, true},  {3, 2, false}, {2, 1, false},
                          {2, 3, true},  {0, 0, false}, {4, 4, false}, {1, 1, true},
                          {3, 3, false}, {0, 4, false}, {3, 0, true},  {2, 2, false},
                          {1, 3, false}, {3, 1, true},  {0, 2, false}, {4, 2, false}};
    std::string transcript = driver.print();
    for (const Move& move : moves) {
        if (move.tapFirst) {
            driver.tap();
        }
        driver.drop(move.column, move.row);
        transcript += driver.print();
    }
    return transcript;
}

}  // namespace

TEST(Determinism, the_same_seed_and_moves_give_the_same_game_and_another_seed_another) {
    const std::string first = playMoves(42);
    EXPECT_EQ(playMoves(42), first);
    EXPECT_NE(playMoves(43), first);
}

namespace {

// The board and state lines of a print (the rest tells what was shown and asked of the host).
std::string gameLines(const std::string& printed) {
    const std::size_t state = printed.find("state ");
    return printed.substr(0, printed.find('\n', state));
}

// The game's stream's next draws, taken from a copy so that the game's own draws stay as they
// are. A stray draw shows here at once: the dice's draws alone would soon hide it, since a range
// of two alternates its values and a value equal to the last is drawn again.
std::string nextDraws() {
    rules::Random ahead = game::GameManager::instance->random;
    std::string draws = "draws";
    for (int i = 0; i < 8; ++i) {
        draws += " " + std::to_string(ahead.Range(0, 1000000));
    }
    return draws;
}

// Runs `seed 9`, the script's lines, the action and three seconds (long enough for any effect to
// run out), then one drop; returns the game's stream before the drop and the game after it.
std::string playWith(std::string_view lines, const std::function<void()>& act) {
    cli::GameDriver driver(cli::GameDriver::Options{});
    std::string out;
    cli::runScenario(cli::parseScenario("seed 9\n" + std::string(lines)), driver, out);
    driver.start();
    if (act) {
        act();
    }
    cli::runScenario(cli::parseScenario("wait 3\n"), driver, out);
    const std::string draws = nextDraws();
    out.clear();
    cli::runScenario(cli::parseScenario("drop 2 2\nprint\n"), driver, out);
    return draws + "\n" + gameLines(out);
}

}  // namespace

TEST(Determinism, screenshots_ad_waits_and_effects_leave_the_dice_of_a_seed_as_they_were) {
    const std::string plain = playWith("", {});
    ASSERT_NE(plain.find("next="), std::string::npos);
    struct Case {
        const char* name;
        std::string_view lines;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"three screenshots", "key O\nkey O\nkey O\n", {}},
        {"a wait between interstitials", "",
         [] {
             game::AdmobManager& ads = *game::AdmobManager::instance;
             ads.isFirstTimeShow = false;
             ads.canShowInt = true;
             ads.MinimumToShowInt = 60;
             ads.MaxmumToShowInt = 120;
             ads.showInt();
             EXPECT_GE(ads.runTime, 60);
             EXPECT_LT(ads.runTime, 120);
         }},
        {"two bursts", "",
         [] {
             engine::Scene& scene = engine::World::current().scenes.active();
             game::spawnExplosion(scene, "TokenWave", {0, 0, 0});
             game::spawnExplosion(scene, "BombWave", {1, 1, 0});
         }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(playWith(c.lines, c.act), plain) << c.name;
    }

    // As reported: three screenshots right before the first drop.
    const auto game = [](std::string_view script) {
        cli::GameDriver driver(cli::GameDriver::Options{});
        std::string out;
        cli::runScenario(cli::parseScenario(script), driver, out);
        return gameLines(out);
    };
    EXPECT_EQ(game("seed 9\nkey O\nkey O\nkey O\ndrop 2 2\nprint\n"),
              game("seed 9\ndrop 2 2\nprint\n"));
}

TEST(Determinism, a_seed_in_a_script_starts_the_screenshot_numbers_again_too) {
    // The host lines of the script's last print.
    const auto captures = [](std::string_view script) {
        cli::GameDriver driver(cli::GameDriver::Options{});
        std::string out;
        cli::runScenario(cli::parseScenario(script), driver, out);
        const std::string last = out.substr(out.rfind("board\n"));
        return last.substr(last.find("host "));
    };
    const std::string fromTheSeed = captures("seed 9\nkey O\nkey O\nprint\n");
    EXPECT_EQ(captures("key O\nprint\nseed 9\nkey O\nkey O\nprint\n"), fromTheSeed);
    EXPECT_EQ(captures("seed 9\nkey O\nkey O\nprint\n"), fromTheSeed);
    EXPECT_NE(captures("seed 10\nkey O\nkey O\nprint\n"), fromTheSeed);
}
