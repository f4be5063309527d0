// The game in progress kept in game.json: what is written at rest, what a new start resumes, and
// what is refused and set aside.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cli/GameDriver.hpp>
#include <engine/app/Engine.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/board/GameManager.hpp>
#include <game/progress/SavedGame.hpp>
#include <game/progress/SavedGameKeeper.hpp>
#include <game/progress/ScoreHandler.hpp>

#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace {

using game::SavedGame;
using nlohmann::json;

// One group of tests takes this hand-made game through toJson and fromJson in memory, then spoils
// one thing at a time to see it refused. The other plays in a temporary folder that outlives the
// driver: one driver leaves a game.json behind, and a later one on the same folder starts with or
// without resuming it. The running game is read with capture() and compared with what the file
// holds.
SavedGame aGame() {
    SavedGame game;
    game.board[0] = {1, 2, 0, 0, 0};
    game.board[4] = {0, 0, 0, 3, 8};
    game.waiting = {2, 1};
    game.turn = 270;
    game.score = 41;
    game.merges = 5;
    game.bombs = 1;
    game.hammerPrice = 45;
    game.trashPrice = 70;
    game.lowestValue = 1;
    game.highestValue = 4;
    game.topValue = 7;
    game.lastDrawn = 1;
    return game;
}

TEST(SavedGameFile, a_game_reads_back_as_it_was_written) {
    // Going through text matters: the parser stores a non-negative whole number as unsigned,
    // whatever type it was written from, so fromJson meets the values as it would from a file.
    const game::SavedGameRead read = game::fromJson(json::parse(game::toJson(aGame()).dump()));
    ASSERT_TRUE(read.game) << read.problem;
    EXPECT_EQ(*read.game, aGame());
}

TEST(SavedGameFile, a_value_no_game_can_hold_is_refused_naming_it) {
    // The edits are plain function pointers, so a lambda here cannot capture anything and works
    // only on the json it is handed.
    struct Case {
        const char* change;
        void (*edit)(json&);
        const char* problem;
    };
    // Each edit spoils one thing in a game that is otherwise accepted, so the problem must name
    // that change. Tiles are indexed row first: board[1][3] is reported as column 3, row 1. Its 9
    // is one above the 8 that aGame holds and that reads back. A highestValue of 0 is refused
    // because it lies below aGame's lowestValue of 1.
    const Case cases[] = {
        {"another version", [](json& j) { j["version"] = 2; }, "it is not a game of this version"},
        {"a missing key", [](json& j) { j.erase("score"); }, "score is missing"},
        {"text for a number", [](json& j) { j["merges"] = "5"; }, "merges is not a whole number"},
        {"a fraction", [](json& j) { j["bombs"] = 1.5; }, "bombs is not a whole number"},
        {"a negative score", [](json& j) { j["score"] = -1; }, "score is -1"},
        {"a half turn off the grid", [](json& j) { j["turn"] = 45; }, "not a quarter turn"},
        {"four rows", [](json& j) { j["board"].erase(0); }, "board is not 5 rows"},
        {"a short row", [](json& j) { j["board"][2].erase(0); }, "board row 2 is not 5 tiles"},
        {"a die too high", [](json& j) { j["board"][1][3] = 9; },
         "the tile at column 3, row 1 is 9"},
        {"a range upside down", [](json& j) { j["highestValue"] = 0; }, "highestValue is 0"},
        {"no waiting die", [](json& j) { j["waiting"] = json::array(); },
         "waiting is not one die or two"},
        {"three waiting dice",
         [](json& j) {
             j["waiting"] = {1, 2, 3};
         },
         "waiting is not one die or two"},
        {"a full board",
         [](json& j) {
             // With no tile empty, the waiting pair has no room either, yet the problem reported
             // has to be the full board.
             for (auto& row : j["board"]) {
                 row = {1, 2, 1, 2, 1};
             }
         },
         "the board is full"},
        {"a pair without room",
         [](json& j) {
             // A checkerboard: 13 tiles are empty, but the neighbours of each one across and down
             // are filled. A single die would fit; aGame's waiting pair of 2 and 1 does not.
             j["board"] = {{0, 1, 0, 1, 0},
                           {1, 0, 1, 0, 1},
                           {0, 1, 0, 1, 0},
                           {1, 0, 1, 0, 1},
                           {0, 1, 0, 1, 0}};
         },
         "a pair waits, yet no two neighbouring tiles are empty"},
        {"not an object", [](json& j) { j = json::array(); }, "it is not an object"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so no edit carries over into the next.
        json value = game::toJson(aGame());
        c.edit(value);
        const game::SavedGameRead read = game::fromJson(value);
        EXPECT_FALSE(read.game) << c.change;
        EXPECT_THAT(read.problem, testing::HasSubstr(c.problem)) << c.change;
    }
}

// A game played headless on a data folder that lasts.
cli::GameDriver::Options onFolder(const std::filesystem::path& folder, bool resume) {
    cli::GameDriver::Options options;
    options.seed = 1;
    options.dataFolder = folder;
    options.resume = resume;
    return options;
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Stream buffer iterators copy the characters unformatted, white space included. A file that
    // cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Empty when the file parses but fromJson refuses it. A missing or cut-off file makes json::parse
// throw instead.
std::optional<SavedGame> kept(const std::filesystem::path& folder) {
    return game::fromJson(json::parse(contents(folder / "game.json"))).game;
}

class KeptGame : public testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so no test sees another's files. The folder
    // outlives the drivers, which are local to the test bodies.
    testsupport::TempFolder folder{"kept-game"};
};

TEST_F(KeptGame, the_board_at_rest_is_kept_and_a_new_start_resumes_it_without_paying_again) {
    // Declared outside the block so they outlast the first driver, which must be gone before the
    // second opens the same folder.
    std::optional<SavedGame> played;
    int coins = 0;
    {
        cli::GameDriver driver(onFolder(folder, false));
        driver.start();
        driver.drop(2, 2);
        driver.drop(0, 0);
        driver.hammer(2, 2);
        driver.tap();  // the waiting pair's turn is kept too
        driver.runUntilIdle();
        played = game::SavedGameKeeper::capture();
        ASSERT_TRUE(played);
        EXPECT_EQ(kept(folder), played) << "the file holds the last board at rest";
        coins = game::ScoreHandler::instance->specialPoints;
    }
    cli::GameDriver resumed(onFolder(folder, true));
    resumed.start();
    EXPECT_EQ(game::SavedGameKeeper::capture(), played);
    EXPECT_EQ(game::ScoreHandler::instance->specialPoints, coins) << "nothing is paid again";
    // Checks the stored amount as well as the one in memory; -1 would mean the key is absent.
    EXPECT_EQ(resumed.engine().preferences().getInt("SPECIALPOINTS", -1), coins);

    // The resumed game plays on, and is kept as it goes.
    resumed.drop(4, 4);
    EXPECT_EQ(kept(folder), game::SavedGameKeeper::capture());
}

TEST_F(KeptGame, a_start_not_asked_to_resume_starts_a_new_game) {
    {
        cli::GameDriver driver(onFolder(folder, false));
        driver.start();
        // The die on this tile tells the two starts apart: a resumed game would still hold it, a
        // new one has 0 there.
        driver.drop(2, 2);
    }
    cli::GameDriver fresh(onFolder(folder, false));
    fresh.start();
    EXPECT_EQ(fresh.tile(2, 2).tileValue, 0);
}

TEST_F(KeptGame, a_finished_game_removes_the_file) {
    cli::GameDriver driver(onFolder(folder, false));
    driver.start();
    driver.drop(2, 2);
    // Shows that the file was there, so its absence below comes from the game's end and not from
    // never having been written.
    ASSERT_TRUE(std::filesystem::exists(folder / "game.json"));
    game::GameManager::instance->showGameOver();
    driver.runUntilIdle();
    EXPECT_FALSE(std::filesystem::exists(folder / "game.json"));
}

TEST_F(KeptGame, a_file_that_cannot_be_resumed_is_set_aside_and_a_new_game_starts) {
    const std::string broken[] = {"{\"version\": 1, \"board\": [", "[]", ""};
    for (const std::string& bytes : broken) {
        // Clears away the round before, both the file set aside and anything its new game wrote.
        folder.clear();
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the driver reads it.
        std::ofstream(folder / "game.json") << bytes;
        testsupport::LogCapture log;
        cli::GameDriver driver(onFolder(folder, true));
        driver.start();
        EXPECT_EQ(driver.tile(0, 0).tileValue, 0);
        EXPECT_THAT(log.texts(engine::log::Level::Warning),
                    testing::Contains(testing::HasSubstr("cannot resume the game kept in")));
        bool keptAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            // The name goes on after "broken-", so the file is searched for by its prefix.
            // Comparing the bytes shows it was kept unchanged.
            keptAside =
                keptAside || (entry.path().filename().string().starts_with("game.json.broken-") &&
                              contents(entry.path()) == bytes);
        }
        EXPECT_TRUE(keptAside) << "the file as it was is kept: " << bytes;
    }
}

TEST(KeptGameThrowaway, a_run_without_a_data_folder_keeps_no_game) {
    cli::GameDriver driver(cli::GameDriver::Options{});
    driver.start();
    driver.drop(2, 2);
    EXPECT_FALSE(std::filesystem::exists(driver.engine().dataFolder() / "game.json"));
}

}  // namespace
