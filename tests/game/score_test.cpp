// The score, the player's stored progress and the level drawn from the lifetime score.
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/app/Engine.hpp>
#include <engine/app/HeadlessHost.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/scenes/GameSetup.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/tools/InGameGUI.hpp>

#include "GameSceneFixture.hpp"
#include "GameTestSupport.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace {

// Short ways to the live game's score, store and labels. They are looked up on each call, so
// nothing is held on to between tests.
class ScoreTest : public GameSceneTest {
  protected:
    game::ScoreHandler& score() { return *game::ScoreHandler::instance; }
    engine::PreferenceStore& prefs() { return engine_->preferences(); }
    const std::string& shown(const engine::Ref<engine::TextRenderer>& text) { return text->text; }
};

}  // namespace

// The label is checked beside the number, because the coins could be right while the screen still
// shows something else.
TEST_F(ScoreTest, a_fresh_install_has_100_coins_and_no_scores) {
    EXPECT_EQ(score().specialPoints, 100);
    EXPECT_EQ(score().highScore, 0);
    EXPECT_EQ(score().lifetimeScore, 0);
    EXPECT_EQ(shown(game::InGameGUI::instance->coinsText), "100");
}

TEST_F(ScoreTest, a_score_above_the_best_stores_the_best_and_the_lifetime_score) {
    // The fields are set directly, which stores nothing, so what the store holds afterwards comes
    // from increaseScore. 10 + 5 = 15 passes the best of 12, and the lifetime score grows by the
    // same 5, from 40 to 45.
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
    // Adding 0 leaves 12 against a best of 12. The best is stored only when it is beaten, so its
    // key stays absent, while the lifetime score is written even though it is still 0. The
    // fallback of -1 tells that 0 from a missing key.
    score().increaseScore(0);
    EXPECT_FALSE(prefs().hasKey("HIGHSCORE"));
    EXPECT_EQ(prefs().getInt("LIFETIMESCORE", -1), 0);
}

TEST_F(ScoreTest, the_tools_first_use_flags_read_true_on_a_fresh_install) {
    // Makes sure that "true" comes from the default and not from a stored value. The flags are
    // strings, so they are compared as text.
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
    // The level is the points divided by 1000, rounded down, plus 1: 999 gives 1, 1000 gives 2 and
    // 2500 gives 3.
    for (const Case& c : {Case{0, 1}, Case{999, 1}, Case{1000, 2}, Case{2500, 3}}) {
        EXPECT_EQ(game::LevelHandler::GetLevelByExp(c.exp), c.level) << c.exp;
        // The call also leaves its result in the static level, which is checked apart from the
        // return value.
        EXPECT_EQ(game::LevelHandler::level, c.level) << c.exp;
    }
    // 2500 points are 500 into the level that began at 2000, which is half of the 1000 it takes.
    EXPECT_FLOAT_EQ(game::LevelHandler::fillValueByExp(2500), 0.5f);
}

TEST(StoredProgress, coins_and_best_score_survive_a_restart_of_the_program) {
    const testsupport::TempFolder folder("progress");
    cli::GameDriver::Options options;
    options.dataFolder = folder;
    {
        // The block ends the first program before the second opens the same folder.
        cli::GameDriver first(options);
        first.start();
        // The 2 dropped at column 3 completes a row of three 2s, worth 6 points.
        first.setBoard(gametest::boardValues({".....", ".....", ".22..", ".....", "....."}));
        first.setNext({2});
        first.drop(3, 2);
        ASSERT_EQ(game::ScoreHandler::instance->score, 6);
        auto& manager = *game::GameManager::instance;
        // Runs the end of the game directly, since the board is far from full. This is what pays
        // out the coins checked below.
        manager.startRoutine(manager.GameOver());
        manager.resync();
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
        // The score belongs to a single game and starts again at 0, unlike the three values above.
        EXPECT_EQ(score.score, 0);
    }
}

namespace {

namespace fs = std::filesystem;

// A game started on a data folder of the test's making, with the log lines it writes.
class StoredFileTest : public testing::Test {
  protected:
    // The parts come up in order: the engine with its folder, then the setup that works on it. The
    // one frame at the end lets the first updates run before a test looks.
    void startGame() {
        engine::EngineConfig config;
        config.dataFolder = folder_;
        config.durability = engine::Durability::Throwaway;
        engine_ = std::make_unique<engine::Engine>(std::move(config));
        setup_ = std::make_unique<game::GameSetup>(*engine_);
        setup_->boot();
        runFrame();
    }
    void stopGame() {
        // The setup was built on the engine, so it has to go first. Calling this with no game
        // running does nothing.
        setup_.reset();
        engine_.reset();
    }
    void runFrame() { engine_->frame(engine::kHeadlessFrameTime); }

    fs::path prefsFile() const { return folder_ / "prefs.json"; }
    // Replaces the whole file, and the unnamed stream closes at the end of the statement, so a
    // following startGame sees the full bytes.
    void writePrefs(const std::string& bytes) const { std::ofstream(prefsFile()) << bytes; }
    nlohmann::json storedPrefs() const {
        std::ifstream in(prefsFile());
        return nlohmann::json::parse(in);
    }
    // The files beside prefs.json and save.json: what was kept aside.
    std::vector<std::string> keptAside() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            // The dot at the end of each prefix keeps prefs.json and save.json themselves out of
            // the list.
            if (name.starts_with("prefs.json.") || name.starts_with("save.json.")) {
                names.push_back(name);
            }
        }
        return names;
    }
    // The log lines about the stored progress.
    std::vector<std::string> storeLines() const {
        std::vector<std::string> lines;
        for (const testsupport::LogCapture::Line& line : logged_.lines()) {
            if (line.text.find("prefs.json") != std::string::npos) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }

    game::ScoreHandler& score() { return *game::ScoreHandler::instance; }

    // Declared before the game, which logs and writes to the folder until it stops.
    testsupport::TempFolder folder_{"progress"};
    testsupport::LogCapture logged_;
    std::unique_ptr<engine::Engine> engine_;
    // Comes after the engine so that it is destroyed before it, the same order as in stopGame.
    std::unique_ptr<game::GameSetup> setup_;
};

}  // namespace

// A bad value costs only itself: with "780" as text for the best score, that score falls back to 0
// while the 50 coins beside it are kept. JSON that does not parse leaves the defaults for
// everything.
TEST_F(StoredFileTest, each_stored_file_is_read_as_far_as_it_is_sound_and_the_rest_reported) {
    struct Read {
        int coins, best, lifetime, games, ended;
    };
    struct Case {
        const char* name;
        std::string prefs;  // empty: no file
        Read read;
        const char* logSays;  // in the one line about prefs.json, or nullptr for none
        bool keptAside;
    };
    const Case cases[] = {
        {"a fresh install", "", {100, 0, 0, 0, 0}, nullptr, false},
        {"sound progress",
         R"({"SPECIALPOINTS": 340, "HIGHSCORE": 90, "LIFETIMESCORE": 900, "NUMBEROFGAMES": 4,
             "playTimes": 12})",
         {340, 90, 900, 4, 12},
         nullptr,
         false},
        {"a whole number with a point",
         R"({"HIGHSCORE": 780.0})",
         {100, 780, 0, 0, 0},
         nullptr,
         false},
        {"a number in a string",
         R"({"HIGHSCORE": "780", "SPECIALPOINTS": 50})",
         {50, 0, 0, 0, 0},
         "\"780\" of \"HIGHSCORE\" is not a whole number",
         true},
        {"a number beyond int",
         R"({"LIFETIMESCORE": 1e30})",
         {100, 0, 0, 0, 0},
         "\"LIFETIMESCORE\" is not a whole number within the range of int",
         true},
        {"negative coins",
         R"({"SPECIALPOINTS": -100})",
         {100, 0, 0, 0, 0},
         "the value -100 of \"SPECIALPOINTS\" is below zero",
         true},
        {"a negative count",
         R"({"playTimes": -1})",
         {100, 0, 0, 0, 0},
         "the value -1 of \"playTimes\" is below zero",
         true},
        {"broken JSON", R"({"SPECIALPOINTS": 340)", {100, 0, 0, 0, 0}, "not valid JSON", true},
        {"a nested value",
         R"({"SPECIALPOINTS": {"SPECIALPOINTS": 340}})",
         {100, 0, 0, 0, 0},
         "is an object",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last round's game has to stop before its folder is cleared, or it could still write
        // into it. In the first round there is none to stop.
        stopGame();
        folder_.clear();
        logged_.clear();
        if (!c.prefs.empty()) {
            writePrefs(c.prefs);
        }

        startGame();
        EXPECT_EQ(score().specialPoints, c.read.coins);
        EXPECT_EQ(score().highScore, c.read.best);
        EXPECT_EQ(score().lifetimeScore, c.read.lifetime);
        EXPECT_EQ(score().numberOfGames, c.read.games);
        EXPECT_EQ(score().numberOfTime, c.read.ended);
        EXPECT_EQ(game::InGameGUI::instance->coinsText->text, std::to_string(c.read.coins));

        const std::vector<std::string> lines = storeLines();
        if (c.logSays == nullptr) {
            // The streamed part is evaluated only when the check fails, and then there is a first
            // line to show.
            EXPECT_TRUE(lines.empty()) << lines.front();
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.logSays), std::string::npos) << lines[0];
        }
        const std::vector<std::string> aside = keptAside();
        // Must be an ASSERT, as the checks below index the first name.
        ASSERT_EQ(aside.size(), c.keptAside ? 1u : 0u);
        if (c.keptAside) {
            EXPECT_TRUE(aside[0].starts_with("prefs.json.broken-")) << aside[0];
            std::ifstream in(folder_ / aside[0]);
            // The file set aside must match the original byte for byte, so nothing the player had
            // is lost with the rejected value.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.prefs);
        }

        // What is stored now reads back as what the game read, with no further warning.
        runFrame();
        stopGame();
        // Drops the first start's warning, so a line found below can come only from the second
        // start.
        logged_.clear();
        startGame();
        EXPECT_EQ(score().specialPoints, c.read.coins);
        EXPECT_EQ(score().highScore, c.read.best);
        EXPECT_EQ(score().numberOfTime, c.read.ended);
        EXPECT_TRUE(storeLines().empty()) << storeLines().front();
    }
}

// Signed overflow is undefined in C++, and a wrapped sum would be stored as a large negative
// number. Each sum is therefore pushed past the limit and must stop at it.
TEST_F(StoredFileTest, sums_at_the_top_of_int_stay_there_and_are_stored_unwrapped) {
    writePrefs(R"({"SPECIALPOINTS": 2147483647, "HIGHSCORE": 2147483647,
                   "LIFETIMESCORE": 2147483647, "NUMBEROFGAMES": 2147483647,
                   "playTimes": 2147483647})");
    startGame();
    // One below the top, so adding 5 would go 4 past it.
    score().score = INT_MAX - 1;
    score().secondaryScore = INT_MAX;
    score().increaseScore(5);
    score().increaseSecondaryScore(1);
    score().incrementNumberOfGames();
    auto& manager = *game::GameManager::instance;
    // The end of a game adds coins and counts the game as ended, and both values already stand at
    // the top.
    manager.startRoutine(manager.GameOver());
    runFrame();

    EXPECT_EQ(score().score, INT_MAX);
    EXPECT_EQ(score().secondaryScore, INT_MAX);
    EXPECT_EQ(score().lifetimeScore, INT_MAX);
    EXPECT_EQ(score().specialPoints, INT_MAX);
    EXPECT_EQ(score().numberOfGames, INT_MAX);
    EXPECT_EQ(score().numberOfTime, INT_MAX);
    // Read from the file itself, since the values in memory could be right while a different
    // number was written.
    const nlohmann::json stored = storedPrefs();
    for (const char* key :
         {"SPECIALPOINTS", "HIGHSCORE", "LIFETIMESCORE", "NUMBEROFGAMES", "playTimes"}) {
        EXPECT_EQ(stored.at(key), INT_MAX) << key;
    }

    // The same at the other end: taking INT_MAX from INT_MIN + 1 would go far below the lowest
    // int, so the result stays at INT_MIN.
    score().specialPoints = INT_MIN + 1;
    score().removeSpecialPoints(INT_MAX);
    EXPECT_EQ(score().specialPoints, INT_MIN);
    EXPECT_TRUE(storeLines().empty()) << storeLines().front();
}
