// The end of a game: the coin payout, the stored count of finished games, the popup and its
// restart.
#include <vector>

#include <engine/store/PreferenceStore.hpp>
#include <game/board/GridMap.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/GameOver.hpp>
#include <game/shared/SoundManager.hpp>

#include "GameSceneFixture.hpp"
#include "GameTestSupport.hpp"

// Coins are two for each full four points, with the rest dropped: 7 holds one four and pays 2, 103
// holds twenty-five and pays 50.
TEST_F(GameSceneTest, the_game_over_pays_two_coins_per_four_points_and_counts_the_game) {
    struct Case {
        int score, coins;
    };
    const Case cases[] = {{0, 0}, {7, 2}, {8, 4}, {103, 50}};
    std::vector<int> played;
    // The callback writes to a local list by reference, so that list has to outlive the sounds
    // played during this test.
    game::SoundManager::Instance->onPlayed = [&played](int number) { played.push_back(number); };
    game::ScoreHandler& score = *game::ScoreHandler::instance;
    int games = 0;
    for (const Case& c : cases) {
        score.score = c.score;
        // The balance is set back for every case, so each payout is checked alone. The count of
        // games is not set back and must grow by one per case.
        score.specialPoints = 100;
        played.clear();

        manager().startRoutine(manager().GameOver());
        runFrames(1);

        ++games;
        EXPECT_EQ(score.specialPoints, 100 + c.coins) << "score " << c.score;
        // The default of -1 tells a value that was never stored from a stored zero.
        EXPECT_EQ(engine_->preferences().getInt("SPECIALPOINTS", -1), 100 + c.coins);
        EXPECT_EQ(engine_->preferences().getInt("playTimes", -1), games);
        EXPECT_EQ(played, std::vector<int>{4});
        ASSERT_TRUE(gameOverPopup().shown());
        EXPECT_EQ(gameOverPopup().coinsText->text, std::to_string(100 + c.coins));
        EXPECT_EQ(gameOverPopup().ScoreText->text, std::to_string(c.score));
    }
}

using GameOverDriverTest = gametest::DriverTest;

TEST_F(GameOverDriverTest, the_popups_restart_brings_a_clean_board_with_score_0_and_prices_20) {
    // Every cell but the last is taken and no equal numbers touch, so dropping the 3 there fills
    // the board without a merge and ends the game.
    driver.setBoard(gametest::boardValues({"12345", "23456", "34561", "45612", "5612."}));
    driver.setNext({3});
    auto& manager = *game::GameManager::instance;
    // Both prices are moved away from 20, so the check after the restart shows a real reset.
    manager.HammerPrice = 45;
    manager.trashPrice = 70;
    game::ScoreHandler::instance->score = 13;
    manager.resync();
    driver.drop(4, 4);
    ASSERT_TRUE(driver.gameOverShown());

    driver.click(*game::GameOver::Instance->restart);

    EXPECT_FALSE(driver.gameOverShown());
    for (const auto& tile : game::GridMap::instance->tiles) {
        EXPECT_TRUE(tile->isEmpty());
        EXPECT_FALSE(tile->placedDice);
    }
    EXPECT_EQ(game::ScoreHandler::instance->score, 0);
    // 13 points hold three full fours, which pay 6 coins on top of 100; the restart clears the
    // score but keeps the coins.
    EXPECT_EQ(game::ScoreHandler::instance->specialPoints, 106);  // paid for 13 points
    EXPECT_EQ(manager.HammerPrice, 20);
    EXPECT_EQ(manager.trashPrice, 20);
    EXPECT_FALSE(driver.waitingDice().empty());
    // A drop that lands shows that the new board takes moves again and does not merely look empty.
    driver.drop(2, 2);
    EXPECT_FALSE(driver.tile(2, 2).isEmpty());
}
