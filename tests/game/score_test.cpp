// The score, the player's stored progress and the level drawn from the lifetime score.
#include <filesystem>
#include <string>

#include <engine/store/PreferenceStore.hpp>
#include <game/progress/InGameGUI.hpp>
#include <game/progress/ScoreHandler.hpp>

#include "GameSceneFixture.hpp"
#include "GameTestSupport.hpp"

namespace {

class ScoreTest : public GameSceneTest {
  protected:
    game::ScoreHandler& score() { return *game::ScoreHandler::instance; }
    engine::PreferenceStore& prefs() { return engine_->preferences(); }
    const std::string& shown(const engine::Ref<engine::TextRenderer>& text) { return text->text; }
};

}  // namespace

TEST_F(ScoreTest, a_fresh_install_has_100_coins_and_no_scores) {
    EXPECT_EQ(score().specialPoints, 100);
    EXPECT_EQ(score().highScore, 0);
    EXPECT_EQ(score().lifetimeScore, 0);
    EXPECT_EQ(shown(game::InGameGUI::instance->coinsText), "100");
}

TEST_F(ScoreTest, a_score_above_the_best_stores_the_best_and_the_lifetime_score) {
    score().score = 10;
    score().highScore = 12;
    score().lifetimeScore = 40;
    score().increaseScore(5);
    EXPECT_EQ(score().score, 15);
    EXPECT_EQ(score().highScore, 15);
    EXPECT_EQ(prefs().getInt("HIGHSCORE", -1), 15);
    EXPECT_EQ(prefs().getInt("LIFETIMESCORE", -1), 45);
    EXPECT_EQ(shown(game::InGameGUI::instance->scoreText), "15");
    EXPECT_EQ(shown(game::InGameGUI::instance->highScoreText), "15");
}

TEST_F(ScoreTest, a_score_that_only_equals_the_best_stores_just_the_lifetime_score) {
    score().score = 12;
    score().highScore = 12;
    score().increaseScore(0);
    EXPECT_FALSE(prefs().hasKey("HIGHSCORE"));
    EXPECT_EQ(prefs().getInt("LIFETIMESCORE", -1), 0);
}

TEST_F(ScoreTest, the_tools_first_use_flags_read_true_on_a_fresh_install) {
    ASSERT_FALSE(prefs().hasKey("fristUseShovel"));
    score().LoadFristUseShovelState();
    EXPECT_EQ(score().fristUseShovel, "true");
    score().LoadFirstUseDustbin();
    EXPECT_EQ(score().fristUseDustbin, "true");
}

TEST(LevelHandler, one_level_per_1000_lifetime_points) {
    struct Case {
        int exp, level;
    };
    for (const Case& c : {Case{0, 1}, Case{999, 1}, Case{1000, 2}, Case{2500, 3}}) {
        EXPECT_EQ(game::LevelHandler::GetLevelByExp(c.exp), c.level) << c.exp;
        EXPECT_EQ(game::LevelHandler::level, c.level) << c.exp;
    }
    EXPECT_FLOAT_EQ(game::LevelHandler::fillValueByExp(2500), 0.5f);
}

TEST(StoredProgress, coins_and_best_score_survive_a_restart_of_the_program) {
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / "quonterra-progress";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    cli::GameDriver::Options options;
    options.dataFolder = folder;
    {
        cli::GameDriver first(options);
        first.start();
        first.setBoard(gametest::boardValues({".....", ".....", ".22..", ".....", "....."}));
        first.setNext({2});
        first.drop(3, 2);
        ASSERT_EQ(game::ScoreHandler::instance->score, 6);
        auto& manager = *game::GameManager::instance;
        manager.startRoutine(manager.GameOver());
        first.runUntilIdle();
        ASSERT_EQ(game::ScoreHandler::instance->specialPoints, 102);  // 2 x floor(6 / 4)
    }
    {
        cli::GameDriver second(options);
        second.start();
        const game::ScoreHandler& score = *game::ScoreHandler::instance;
        EXPECT_EQ(score.specialPoints, 102);
        EXPECT_EQ(score.highScore, 6);
        EXPECT_EQ(score.lifetimeScore, 6);
        EXPECT_EQ(score.score, 0);
    }
    std::filesystem::remove_all(folder);
}
