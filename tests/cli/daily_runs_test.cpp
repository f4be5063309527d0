// The daily game as sim and bot start it: the scene deals the day's dice and purse exactly as the
// rules' daily game does, another day deals other dice, its coins are its own, and a restart
// brings back the game it was started over with the player's stored coins.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cli/GameDriver.hpp>
#include <engine/app/Engine.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/SceneRules.hpp>
#include <rules/Daily.hpp>

#include "cli/support/Quonterra.hpp"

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

}  // namespace
