// The daily game as sim and bot start it: the scene deals the day's dice and purse exactly as the
// rules' daily game does, another day deals other dice, its coins are its own, and a restart
// brings back the game it was started over with the player's stored coins. A daily game in
// progress is kept in daily.json and resumed on its own day only.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cli/GameDriver.hpp>
#include <engine/app/Engine.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/SceneRules.hpp>
#include <rules/Daily.hpp>

#include "cli/support/Quonterra.hpp"
#include "support/TempFolder.hpp"

namespace {

using rules::Tile;

// The first tile in reading order where the waiting compound, unturned, fits.
std::optional<Tile> firstFree(const rules::GameState& state) {
    for (int index = 0; index < rules::kTileCount; ++index) {
        if (rules::dropTiles(state, Tile::at(index))) {
            return Tile::at(index);
        }
    }
    return std::nullopt;
}

cli::GameDriver::Options dailyOptions(const rules::Date& date) {
    cli::GameDriver::Options options;
    options.daily = date;
    options.recordSounds = false;
    return options;
}

// Plays `drops` drops in the scene and on the rules' daily game side by side; the board the
// scene ends with.
rules::Board playSideBySide(const rules::Date& date, int drops) {
    cli::GameDriver driver(dailyOptions(date));
    driver.start();
    const game::GameManager& manager = *game::GameManager::instance;
    rules::StepResult rules{rules::dailyGame({}, date), {}};
    rules::step(rules, rules::Action::restart());
    EXPECT_EQ(game::SceneRules::differences(manager.currentState(), rules.state), "")
        << date.text();
    EXPECT_EQ(manager.dailyDate(), date);
    for (int i = 0; i < drops && !rules.state.over; ++i) {
        const std::optional<Tile> tile = firstFree(rules.state);
        if (!tile) {
            break;
        }
        driver.drop(tile->column, tile->row);
        driver.runUntilIdle();
        rules::step(rules, rules::Action::drop(*tile));
        EXPECT_EQ(game::SceneRules::differences(manager.currentState(), rules.state), "")
            << date.text() << " drop " << i;
    }
    return manager.currentState().board;
}

TEST(DailyRuns, the_scene_deals_the_days_dice_and_purse_as_the_rules_daily_game_does) {
    const rules::Board first = playSideBySide({2027, 1, 3}, 12);
    const rules::Board again = playSideBySide({2027, 1, 3}, 12);
    const rules::Board nextDay = playSideBySide({2027, 1, 4}, 12);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, nextDay);
}

TEST(DailyRuns, its_coins_are_its_own_and_a_restart_brings_back_the_game_it_was_started_over) {
    cli::GameDriver driver({});
    driver.start();
    driver.setCoins(500);
    driver.drop(0, 0);
    driver.runUntilIdle();
    game::GameManager& manager = *game::GameManager::instance;
    const rules::GameState normal = manager.currentState();
    {
        const engine::ContextScope active = driver.engine().activate();
        manager.StartDaily({2027, 1, 3});
    }
    driver.runUntilIdle();
    EXPECT_EQ(manager.currentState().coins, rules::kDailyPurse);
    EXPECT_EQ(manager.currentState().board, rules::Board{});
    driver.hammer(2, 2);  // nothing to break: refused, costs nothing
    const std::optional<Tile> tile = firstFree(manager.currentState());
    ASSERT_TRUE(tile);
    driver.drop(tile->column, tile->row);
    driver.runUntilIdle();
    driver.hammer(tile->column, tile->row);
    EXPECT_EQ(manager.currentState().coins, rules::kDailyPurse - 20);
    EXPECT_EQ(driver.engine().preferences().getInt("SPECIALPOINTS", 0), 500);

    driver.restart();
    const rules::GameState back = manager.currentState();
    EXPECT_EQ(manager.dailyDate(), std::nullopt);
    EXPECT_EQ(back.coins, 500);
    EXPECT_EQ(back.board, normal.board);
    EXPECT_EQ(back.compound, normal.compound);
    EXPECT_EQ(back.settings, normal.settings);
    driver.checkReplay();
}

TEST(DailyRuns, the_bot_plays_the_same_first_game_for_the_same_date) {
    // The summary without its timings.
    const auto played = [](const std::string& date) {
        const testsupport::ProgramRun run =
            testsupport::quonterra({"bot", "--games", "1", "--daily", date});
        EXPECT_TRUE(run.exited(0)) << run.ending() << run.err;
        const std::string line = testsupport::firstLine(run.out);
        return line.substr(0, line.find(" wall_seconds")) + line.substr(line.find(" mean_score"));
    };
    EXPECT_EQ(played("2027-01-03"), played("2027-01-03"));
    EXPECT_NE(played("2027-01-03"), played("2027-01-04"));
}

struct KeptRun {
    rules::GameState state;
    std::optional<rules::Date> daily;
};

// A run in `folder` whose calendar clock stands at the start of `today`: resumes what is kept,
// then, with `drop`, drops the waiting compound on the first free tile.
KeptRun runKept(const std::filesystem::path& folder, const rules::Date& today,
                std::optional<rules::Date> daily, bool drop) {
    cli::GameDriver::Options options;
    options.dataFolder = folder;
    options.resume = true;
    options.daily = daily;
    cli::GameDriver driver(options);
    const std::int64_t seconds = rules::daysSinceEpoch(today) * 86400 + 3600;
    driver.engine().setUtcClock([seconds] { return seconds; });
    driver.start();
    game::GameManager& manager = *game::GameManager::instance;
    if (drop) {
        const std::optional<Tile> tile = firstFree(manager.currentState());
        driver.drop(tile->column, tile->row);
        driver.runUntilIdle();
    }
    driver.runSeconds(0.1);
    return {manager.currentState(), manager.dailyDate()};
}

TEST(DailyRuns, a_daily_game_in_progress_resumes_on_its_day_and_is_dropped_the_next) {
    const testsupport::TempFolder folder("daily-kept");
    const rules::Date day{2027, 1, 3};
    const KeptRun played = runKept(folder, day, day, true);
    ASSERT_EQ(played.daily, day);
    EXPECT_TRUE(std::filesystem::exists(folder / "daily.json"));
    EXPECT_FALSE(std::filesystem::exists(folder / "game.json"));

    const KeptRun resumed = runKept(folder, day, std::nullopt, false);
    EXPECT_EQ(resumed.daily, day);
    EXPECT_EQ(game::SceneRules::differences(resumed.state, played.state), "");

    const KeptRun nextDay = runKept(folder, {2027, 1, 4}, std::nullopt, false);
    EXPECT_EQ(nextDay.daily, std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(folder / "daily.json"));
}

TEST(DailyRuns, a_kept_daily_game_that_cannot_be_read_is_set_aside_and_the_game_goes_on) {
    const rules::Date day{2027, 1, 3};
    const testsupport::TempFolder kept("daily-good");
    runKept(kept, day, day, true);
    std::ifstream in(kept / "daily.json");
    const nlohmann::json good = nlohmann::json::parse(in);
    const auto with = [&good](const char* key, const nlohmann::json& value) {
        nlohmann::json file = good;
        file[key] = value;
        return file.dump();
    };
    const std::string files[] = {
        "",
        "[1,2",
        "null",
        with("version", 2),
        with("date", "2027-02-30"),
        with("date", 7),
        with("counts", "yes"),
        with("coins", -1),
        with("coins", 1e300),
        with("random", {0, 0, 0, 0}),
        with("random", {1, 2, 3}),
        with("random", "abc"),
        with("seed", -5),
        with("game", nlohmann::json::object()),
    };
    for (const std::string& text : files) {
        const testsupport::TempFolder folder("daily-broken");
        std::ofstream(folder / "daily.json") << text;
        const KeptRun run = runKept(folder, day, std::nullopt, false);
        EXPECT_EQ(run.daily, std::nullopt) << text;
        EXPECT_FALSE(std::filesystem::exists(folder / "daily.json")) << text;
    }
}

}  // namespace
