// The daily game in the scene: the game-over popup's daily button starts the day's game by the
// engine's calendar clock in UTC, with no store and a purse of its own; the first one of a day
// counts and later ones are practice; its new game brings back the player's coins and store; and
// its result is shared with the day's words.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include <cli/GameDriver.hpp>
#include <engine/app/Engine.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/SceneRules.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/GameOver.hpp>
#include <game/shared/LanguageHelper.hpp>
#include <game/tools/InGameGUI.hpp>
#include <rules/Daily.hpp>

#include "GameTestSupport.hpp"

namespace {

constexpr std::int64_t kDay = 86400;

class DailyGameTest : public testing::Test {
  protected:
    void SetUp() override {
        driver.engine().setUtcClock([this] { return now; });
        driver.start();
    }

    // Ends the game in play with a drop onto the last free tile.
    void endGame() {
        driver.setBoard(gametest::boardValues({"12121", "21212", "12121", "21212", "1212."}));
        driver.setNext({3});
        driver.drop(4, 4);
        ASSERT_TRUE(driver.gameOverShown());
    }

    game::GameManager& manager() { return *game::GameManager::instance; }
    bool storeShown() { return game::InGameGUI::instance->storeButton->gameObject().activeSelf(); }

    // 2027-01-03 23:59:59 UTC: the day's last second.
    std::int64_t now = rules::daysSinceEpoch({2027, 1, 3}) * kDay + kDay - 1;
    cli::GameDriver driver{cli::GameDriver::Options{}};
};

TEST_F(DailyGameTest, the_daily_button_starts_the_days_game_with_its_purse_and_no_store) {
    driver.setCoins(700);
    endGame();
    driver.daily();

    ASSERT_EQ(manager().dailyDate(), (rules::Date{2027, 1, 3}));
    rules::StepResult expected{rules::dailyGame({}, {2027, 1, 3}), {}};
    rules::step(expected, rules::Action::restart());
    EXPECT_EQ(game::SceneRules::differences(manager().currentState(), expected.state), "");
    EXPECT_EQ(manager().currentState(), expected.state);
    EXPECT_FALSE(storeShown());
    EXPECT_TRUE(manager().dailyCounts());
    EXPECT_EQ(driver.engine().preferences().getString(game::GameManager::kCountedDailyKey, ""),
              "2027-01-03");
    driver.checkReplay();

    // Its game over pays into its own purse, and offers no store.
    endGame();
    EXPECT_FALSE(game::GameOver::Instance->store->gameObject().activeSelf());
    EXPECT_EQ(driver.engine().preferences().getInt("SPECIALPOINTS", 0), 700);

    // The day's game again is practice; a new game brings the player's coins and store back.
    driver.daily();
    EXPECT_FALSE(manager().dailyCounts());
    EXPECT_EQ(manager().currentState(), expected.state);
    endGame();
    driver.restart();
    EXPECT_EQ(manager().dailyDate(), std::nullopt);
    EXPECT_EQ(manager().currentState().coins, 700);
    EXPECT_TRUE(storeShown());
    driver.checkReplay();
}

TEST_F(DailyGameTest, the_day_changes_at_midnight_utc_and_the_next_days_game_counts_again) {
    endGame();
    driver.daily();
    endGame();
    now += 1;
    driver.daily();
    EXPECT_EQ(manager().dailyDate(), (rules::Date{2027, 1, 4}));
    EXPECT_TRUE(manager().dailyCounts());
    endGame();
    now = -1;  // the last second of 1969
    driver.daily();
    EXPECT_EQ(manager().dailyDate(), (rules::Date{1969, 12, 31}));
}

TEST_F(DailyGameTest, the_result_is_shared_with_the_date_the_grouped_score_and_the_best_die) {
    struct Case {
        const char* language;
        long long score;
        const char* text;
    };
    const Case cases[] = {
        {"English", 1234, "Quonterra daily 2027-01-03 \u2014 1,234 points, best die 6"},
        {"English", 0, "Quonterra daily 2027-01-03 \u2014 0 points, best die 6"},
        {"English", 999, "Quonterra daily 2027-01-03 \u2014 999 points, best die 6"},
        {"English", 1234567, "Quonterra daily 2027-01-03 \u2014 1,234,567 points, best die 6"},
        {"German", 1234,
         "Quonterra Tagesspiel 2027-01-03 \u2014 1.234 Punkte, bester W\u00fcrfel 6"},
    };
    const engine::ContextScope active = driver.engine().activate();
    for (const Case& c : cases) {
        game::LanguageHelper::SetLanguage(c.language);
        EXPECT_EQ(game::GameOver::dailyShareText("2027-01-03", c.score, 6), c.text);
    }
    game::LanguageHelper::SetLanguage("English");
}

TEST_F(DailyGameTest, the_result_after_a_daily_game_names_the_day_and_its_best_die) {
    endGame();
    EXPECT_EQ(game::GameOver::resultText(0), "I scored 0 in Quonterra! Can you beat it?");
    driver.daily();
    driver.setBoard(gametest::boardValues({"12121", "21212", "12121", "21212", "1215."}));
    driver.setNext({3});
    driver.drop(4, 4);
    ASSERT_TRUE(driver.gameOverShown());
    EXPECT_EQ(game::GameOver::resultText(1234),
              "Quonterra daily 2027-01-03 \u2014 1,234 points, best die 5");
}

}  // namespace
