// The game in progress kept in game.json: what is written at rest, what a new start resumes, and
// what is refused and set aside.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cli/AdActions.hpp>
#include <cli/Bot.hpp>
#include <cli/GameDriver.hpp>
#include <engine/app/Engine.hpp>
#include <engine/render/Renderer.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/board/GameManager.hpp>
#include <game/merge/Merger.hpp>
#include <game/progress/SavedGame.hpp>
#include <game/progress/SavedGameKeeper.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/tools/ExplodeSkill.hpp>

#include "GameTestSupport.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace {

using game::SavedGame;
using nlohmann::json;

// A game play reaches: the range widened to 7 by five merges, a sixth merge of 7s holds a bomb.
SavedGame aGame() {
    // The numbers have to agree with one another, because reading checks them together: one bomb
    // needs a range that reached 7, and the 3 and the 7 on the board must lie within highestValue.
    // Change one field and the others may need to follow.
    SavedGame game;
    game.board[0] = {1, 2, 0, 0, 0};
    game.board[4] = {0, 0, 0, 3, 7};
    // Two dice wait, so the board must keep two neighbouring empty tiles. The case with a pair and
    // no room relies on this pair being here.
    game.waiting = {2, 1};
    game.turnDegrees = 270;
    // The least score for nine merges with one bomb is 8 * 3 + 21 = 45, going by the floors in the
    // refusal tables below, so 140 is well above it.
    game.score = 140;
    game.merges = 9;
    game.bombs = 1;
    // Both prices are 20 plus steps of 25 or 30: 45 is 20 + 25, and 70 is 20 + 25 + 25.
    game.hammerPrice = 45;
    game.trashPrice = 70;
    game.lowestValue = 1;
    game.highestValue = 7;
    game.topValue = 7;
    game.lastDrawn = 1;
    return game;
}

// Goes through text and back, not just through a json value, so the game is compared after the
// same trip a file makes.
TEST(SavedGameFile, a_game_reads_back_as_it_was_written) {
    const game::SavedGameRead read = game::fromJson(json::parse(game::toJson(aGame()).dump()));
    // Must be an ASSERT, since the next check dereferences the optional. On failure the reader's
    // own reason is printed.
    ASSERT_TRUE(read.game) << read.problem;
    EXPECT_EQ(*read.game, aGame());
}

// Each row spoils a good game in one way and names a piece of the message expected. The lambdas
// capture nothing, which is what lets them convert to plain function pointers in the table.
TEST(SavedGameFile, a_value_no_game_can_hold_is_refused_naming_it) {
    struct Case {
        const char* change;
        void (*edit)(json&);
        const char* problem;
    };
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
             // A braced list of numbers assigned to a json value becomes an array, so this
             // replaces the pair with three dice rather than adding to it.
             j["waiting"] = {1, 2, 3};
         },
         "waiting is not one die or two"},
        {"a full board",
         [](json& j) {
             // Every row gets the same five dice, so each column also holds five equal dice in a
             // line. The expected message is still the one about the full board, so that is the
             // problem the reader has to name.
             for (auto& row : j["board"]) {
                 row = {1, 2, 1, 2, 1};
             }
         },
         "the board is full"},
        {"a pair without room",
         [](json& j) {
             // A chequered board: 13 tiles are empty, but they touch at corners only, so the
             // waiting pair {2, 1} fits nowhere. The 1s do not share a side either, which keeps
             // the rule about joined dice out of this case.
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
        // Built anew for each case, so one edit can't carry over into the next.
        json value = game::toJson(aGame());
        c.edit(value);
        const game::SavedGameRead read = game::fromJson(value);
        // EXPECT lets the remaining cases run after a failure, and the case's name in the message
        // tells which one it was.
        EXPECT_FALSE(read.game) << c.change;
        EXPECT_THAT(read.problem, testing::HasSubstr(c.problem)) << c.change;
    }
}

// The start of a game, as a file holds it: an empty board, range 1..2, prices 20.
json aFreshGame() {
    // Fields not set here keep the defaults of SavedGame. With 0 merges the score has to be 0 too,
    // so cases that set a score also set merges unless that mismatch is what they test.
    SavedGame game;
    game.waiting = {1};
    game.hammerPrice = game.trashPrice = 20;
    game.lastDrawn = 1;
    return game::toJson(game);
}

// These files have the right shape and types but break a rule of play. Where a case could trip
// over a second rule, its edit also changes the fields that rule looks at, so the message expected
// is the one under test.
TEST(SavedGameFile, a_game_no_play_reaches_is_refused_naming_why) {
    struct Case {
        const char* change;
        void (*edit)(json&);
        const char* problem;
    };
    const Case cases[] = {
        // The value range is 1 to at most 7, and everything on the board and waiting lies in it.
        {"the top value's step up lying on the board", [](json& j) { j["board"][0][0] = 8; },
         "the tile at column 0, row 0 is 8, outside 0 to 2"},
        {"another top value",
         [](json& j) {
             // The three values agree with one another, as if the game had been played with a top
             // value of 99. It is refused because the top value must be 7, whatever the rest of
             // the file says.
             j["topValue"] = 99;
             j["highestValue"] = 99;
             j["board"][0][0] = 100;
         },
         "topValue is 99, outside 7 to 7"},
        {"a range top of 1", [](json& j) { j["highestValue"] = 1; }, "highestValue is 1"},
        {"a range top above 7", [](json& j) { j["highestValue"] = 8; }, "highestValue is 8"},
        {"a lowest value other than 1", [](json& j) { j["lowestValue"] = 2; },
         "lowestValue is 2, outside 1 to 1"},
        {"a die above the range", [](json& j) { j["board"][3][1] = 3; },
         "the tile at column 1, row 3 is 3"},
        {"waiting dice above the range",
         [](json& j) {
             // Both dice are above the range of 1 to 2, and the message names the first, die 0.
             j["waiting"] = {7, 7};
         },
         "waiting die 0 is 7, outside 1 to 2"},
        {"a last draw above the range", [](json& j) { j["lastDrawn"] = 3; }, "lastDrawn is 3"},
        // The cascade merges every group of three or more.
        {"an unmerged row",
         [](json& j) {
             // Raises the range so that the 3s are allowed. Otherwise the tiles would be refused
             // as too high before the joined row mattered.
             j["highestValue"] = 3;
             j["board"][2] = {3, 3, 3, 3, 3};
         },
         "the dice joined to the one at column 0, row 2 are three or more of a value"},
        {"an unmerged corner",
         [](json& j) {
             // Three 2s joined by their sides around a corner, not in a straight line. The message
             // names the tile at column 4, row 3, the first of them when reading row by row.
             j["board"][3] = {0, 0, 0, 0, 2};
             j["board"][4] = {0, 0, 0, 2, 2};
         },
         "the dice joined to the one at column 4, row 3 are three or more of a value"},
        // Prices are 20 raised by 25 or 30 a use.
        {"a free hammer", [](json& j) { j["hammerPrice"] = 0; }, "hammerPrice is 0, not a price"},
        {"a free trash can", [](json& j) { j["trashPrice"] = 0; }, "trashPrice is 0, not a price"},
        {"a hammer price between the steps", [](json& j) { j["hammerPrice"] = 55; },
         "hammerPrice is 55"},
        {"a trash price off the steps", [](json& j) { j["trashPrice"] = 1'000'001; },
         "trashPrice is 1000001"},
        {"a hammer price below the first", [](json& j) { j["hammerPrice"] = 15; },
         "hammerPrice is 15"},
        // Score and bombs come from merges.
        {"a million bombs",
         [](json& j) {
             // With the range at 7 a bomb is possible, so what is left to refuse is the count: 0
             // merges can't have earned one.
             j["highestValue"] = 7;
             j["bombs"] = 1'000'000;
         },
         "bombs is 1000000, more than its 0 merges could earn"},
        {"a bomb the range never allowed",
         [](json& j) {
             // Six merges and 200 points leave room for one bomb, so the refusal has to come from
             // the range, which still ends at 2.
             j["bombs"] = 1;
             j["merges"] = 6;
             j["score"] = 200;
         },
         "bombs is 1, yet the range never reached 7"},
        {"a score without merges", [](json& j) { j["score"] = 1'000'000'000; },
         "score is 1000000000, outside the 0 to 0 that 0 merges and 0 bombs held can score"},
        {"a score beyond its merges",
         [](json& j) {
             // Two merges with no bomb held reach at most 420, so 421 is one too many. Together
             // with the 175 allowed below for one merge and one bomb held, this fits merges * 175
             // + (merges - bombs) * 35.
             j["merges"] = 2;
             j["score"] = 2 * 175 + 2 * 35 + 1;
         },
         "score is 421, outside the 6 to 420"},
        {"a score below its merges",
         [](json& j) {
             // A merge brings at least 3 points, the sum of three 1s, so four merges can't have
             // scored less than 12.
             j["merges"] = 4;
             j["score"] = 11;
         },
         "score is 11, outside the 12 to"},
        {"a bomb without its 21 points",
         [](json& j) {
             // A bomb comes from merging at least three 7s, which is 21 points. With one merge in
             // all there is nowhere else for points to come from, so 20 is one too few.
             j["highestValue"] = 7;
             j["merges"] = 1;
             j["bombs"] = 1;
             j["score"] = 20;
         },
         "score is 20, outside the 21 to 175"},
    };
    for (const Case& c : cases) {
        json value = aFreshGame();
        c.edit(value);
        const game::SavedGameRead read = game::fromJson(value);
        EXPECT_FALSE(read.game) << c.change;
        EXPECT_THAT(read.problem, testing::HasSubstr(c.problem)) << c.change;
    }
}

// The counterpart of the refusals above: boards, prices and scores right at the edge of the rules
// must still load, or a player would lose a real game.
TEST(SavedGameFile, a_game_play_reaches_reads_back_as_it_was_written) {
    struct Case {
        const char* change;
        void (*edit)(json&);
    };
    const Case cases[] = {
        {"a fresh game", [](json&) {}},
        {"no draw yet", [](json& j) { j["lastDrawn"] = 0; }},
        {"pairs and diagonals of equal dice",
         [](json& j) {
             // Equal dice lie in pairs side by side, and the 3s at columns 1, 2 and 3 of rows 0, 1
             // and 2 run along a diagonal. Neither makes a group of three, because dice join by
             // their sides and not by their corners.
             j["highestValue"] = 3;
             j["board"] = {{3, 3, 0, 2, 0},
                           {0, 2, 3, 0, 2},
                           {0, 2, 0, 3, 0},
                           {1, 0, 0, 0, 0},
                           {1, 0, 3, 3, 0}};
         }},
        {"prices raised under both steps (a game resumed on another network)",
         [](json& j) {
             // 75 can't be reached from 20 by steps of 25 alone or of 30 alone, so this loads only
             // if one price may mix both steps.
             j["hammerPrice"] = 20 + 25 + 30;
             j["trashPrice"] = 20 + 30;
         }},
        {"prices far up the ladder",
         [](json& j) {
             // These come to 1,000,020 and 999,999,980, both within int. They show that a price is
             // judged by its steps and not by its size, unlike the refused 1,000,001, which is not
             // 20 plus a multiple of 5.
             j["hammerPrice"] = 20 + 25 * 40'000;
             j["trashPrice"] = 20 + 30 * 33'333'332;
         }},
        {"the least score of its merges and bomb",
         [](json& j) {
             // Exactly the floor of 21, one point above the case refused with 20.
             j["highestValue"] = 7;
             j["merges"] = 1;
             j["bombs"] = 1;
             j["score"] = 21;
         }},
        {"the most score of its merges",
         [](json& j) {
             // Exactly the ceiling of 420, one point below the case refused with 421.
             j["merges"] = 2;
             j["score"] = 2 * 175 + 2 * 35;
         }},
        {"a range top of 7 on a bare board", [](json& j) { j["highestValue"] = 7; }},
    };
    for (const Case& c : cases) {
        json value = aFreshGame();
        c.edit(value);
        const game::SavedGameRead read = game::fromJson(value);
        ASSERT_TRUE(read.game) << c.change << ": " << read.problem;
        // Compares the rewritten json with the edited input, so a field that is lost or altered on
        // the way shows up even if the reader accepted the file.
        EXPECT_EQ(game::toJson(*read.game), value) << c.change;
    }
}

// A game played headless on a data folder that lasts.
cli::GameDriver::Options onFolder(const std::filesystem::path& folder, bool resume) {
    // The seed is fixed so that the draws repeat from run to run. Two drivers given the same
    // folder stand for two starts of the program.
    cli::GameDriver::Options options;
    options.seed = 1;
    options.dataFolder = folder;
    options.resume = resume;
    return options;
}

// Returns an empty string when the file is missing, because the stream then has nothing to read.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Comes back empty when the file holds json that is refused as a game. A missing or broken file
// makes the parse throw instead, which fails the calling test.
std::optional<SavedGame> kept(const std::filesystem::path& folder) {
    return game::fromJson(json::parse(contents(folder / "game.json"))).game;
}

// Well formed, but with the top value's step up (8) lying on the board at rest.
const std::string kUnreachableGame =
    R"({"board":[[8,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0]],"bombs":0,)"
    R"("hammerPrice":20,"highestValue":2,"lastDrawn":2,"lowestValue":1,"merges":0,"score":0,)"
    R"("topValue":7,"trashPrice":20,"turn":0,"version":1,"waiting":[1,2]})";

// GoogleTest builds a new fixture for each test, so tests share no folder, while several drivers
// within one test can use the same one after another.
class KeptGame : public testing::Test {
  protected:
    testsupport::TempFolder folder{"kept-game"};
};

// Plays a few moves including a paid tool, ends that driver, then starts a second on the same
// folder and expects the same game with the same coins.
TEST_F(KeptGame, the_board_at_rest_is_kept_and_a_new_start_resumes_it_without_paying_again) {
    std::optional<SavedGame> played;
    int coins = 0;
    {
        // The inner scope ends the first game before the second starts on the same folder.
        cli::GameDriver driver(onFolder(folder, false));
        driver.start();
        driver.drop(2, 2);
        driver.drop(0, 0);
        driver.hammer(2, 2);
        driver.tap();  // the waiting pair's turn is kept too
        driver.runUntilIdle();
        played = game::SavedGameKeeper::capture();
        // Two empty optionals would compare equal, so the test first makes sure there is a game to
        // compare.
        ASSERT_TRUE(played);
        EXPECT_EQ(kept(folder), played) << "the file holds the last board at rest";
        // Copied out here because the second start below has its own score handler behind the same
        // static instance.
        coins = game::ScoreHandler::instance->specialPoints;
    }
    cli::GameDriver resumed(onFolder(folder, true));
    resumed.start();
    EXPECT_EQ(game::SavedGameKeeper::capture(), played);
    EXPECT_EQ(game::ScoreHandler::instance->specialPoints, coins) << "nothing is paid again";
    EXPECT_FALSE(game::Merger::instance->f8Perfabs) << "no charge is held, so no token stands";
    // The fallback of -1 tells a missing key from a stored number of coins.
    EXPECT_EQ(resumed.engine().preferences().getInt("SPECIALPOINTS", -1), coins);

    // The resumed game plays on, and is kept as it goes.
    resumed.drop(4, 4);
    EXPECT_EQ(kept(folder), game::SavedGameKeeper::capture());
}

// Here game.json has neither a sequence nor a copy of the progress, so the coins must come from
// prefs.json alone.
TEST_F(KeptGame, files_written_before_the_game_was_tied_to_the_progress_still_load) {
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
    // driver starts.
    std::ofstream(folder.path() / "prefs.json") << R"({"SPECIALPOINTS": 345, "HIGHSCORE": 150})";
    std::ofstream(folder.path() / "game.json") << game::toJson(aGame()).dump();
    cli::GameDriver resumed(onFolder(folder, true));
    resumed.start();
    EXPECT_EQ(game::SavedGameKeeper::capture(), aGame());
    EXPECT_EQ(game::ScoreHandler::instance->specialPoints, 345);

    // The next move that costs is kept with the number of the progress it goes with.
    resumed.trash();
    const json file = json::parse(contents(folder / "game.json"));
    const json prefs = json::parse(contents(folder / "prefs.json"));
    // A paid move changes both the board and the coins. The shared number and the copy of the
    // progress inside game.json are what tie the two files together.
    EXPECT_EQ(file["sequence"], prefs["keptGameSequence"]);
    EXPECT_EQ(file["progress"], prefs);
}

// Runs with and without resuming, since the link has to make way for the new game in both cases.
TEST_F(KeptGame, a_link_that_leads_nowhere_in_its_place_is_set_aside_and_the_game_kept) {
    for (const bool resume : {false, true}) {
        SCOPED_TRACE(resume ? "resuming" : "not resuming");
        const testsupport::TempFolder data("kept-game-link");
        // The folder "nowhere" does not exist, so writing through the link could not create its
        // target. The game can be kept only if the link itself is replaced.
        std::filesystem::create_symlink(data.path() / "nowhere" / "game.json",
                                        data.path() / "game.json");
        cli::GameDriver driver(onFolder(data, resume));
        driver.start();
        driver.drop(2, 2);
        EXPECT_EQ(kept(data), game::SavedGameKeeper::capture());
        // A kept file alone might hide a failure reported along the way, so the keeper must also
        // hold no write error.
        EXPECT_FALSE(game::SavedGameKeeper::instance->writeError());
    }
}

TEST_F(KeptGame, a_copy_of_the_progress_that_no_write_could_leave_is_not_trusted) {
    // Well-formed JSON of 200,000 arrays one inside another. Code that walked it by recursion
    // would need a stack frame for each level.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    json unreachable = game::toJson(aGame());
    // Three joined 3s would have merged, so this game is refused although its 3s lie within the
    // range.
    unreachable["board"][0] = {3, 3, 3, 0, 0};
    // The last case puts its extra keys right behind the opening brace of the dumped game. The
    // inserted text ends with a comma so that the rest still parses.
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"progress nested deep", R"({"sequence": 9, "progress": {"SPECIALPOINTS": )" + deep + "}}"},
        {"a sequence nested deep", R"({"sequence": )" + deep + R"(, "progress": {}})"},
        {"a game no play reaches",
         unreachable.dump().insert(1, R"("sequence": 9, "progress": {"SPECIALPOINTS": 1},)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TempFolder data("kept-game-tie");
        // The two sources differ on purpose: 345 coins here against 1 in the copy inside the last
        // case's game.json. The check for 345 shows which one was believed.
        std::ofstream(data.path() / "prefs.json") << R"({"SPECIALPOINTS": 345})";
        std::ofstream(data.path() / "game.json") << c.file;
        cli::GameDriver resumed(onFolder(data, true));
        resumed.start();
        EXPECT_EQ(game::ScoreHandler::instance->specialPoints, 345);
    }
}

TEST_F(KeptGame, a_start_not_asked_to_resume_starts_a_new_game) {
    {
        cli::GameDriver driver(onFolder(folder, false));
        driver.start();
        driver.drop(2, 2);
    }
    // The first game's file still lies in the folder, so the empty tile at 2, 2 shows that it was
    // left unused and not merely absent.
    cli::GameDriver fresh(onFolder(folder, false));
    fresh.start();
    EXPECT_EQ(fresh.tile(2, 2).tileValue, 0);
}

TEST_F(KeptGame, a_finished_game_removes_the_file) {
    cli::GameDriver driver(onFolder(folder, false));
    driver.start();
    driver.drop(2, 2);
    // Without this the last check would also pass if no file had ever been written.
    ASSERT_TRUE(std::filesystem::exists(folder / "game.json"));
    // Ends the game directly instead of filling the board first, then lets whatever that sets
    // going run out.
    game::GameManager::instance->showGameOver();
    driver.runUntilIdle();
    EXPECT_FALSE(std::filesystem::exists(folder / "game.json"));
}

TEST_F(KeptGame, a_file_that_cannot_be_resumed_is_set_aside_and_a_new_game_starts) {
    // In order: JSON cut off in the middle, valid JSON that is not an object, an empty file, and a
    // complete game that breaks a rule of play.
    const std::string broken[] = {"{\"version\": 1, \"board\": [", "[]", "", kUnreachableGame};
    for (const std::string& bytes : broken) {
        // Clears what the previous round left, since its set-aside file could otherwise be
        // mistaken for this round's.
        folder.clear();
        std::ofstream(folder / "game.json") << bytes;
        // Has to exist before the driver, because the warning is logged during the start.
        testsupport::LogCapture log;
        cli::GameDriver driver(onFolder(folder, true));
        driver.start();
        // The last case has an 8 on this tile, so a 0 shows that its board was not taken over.
        EXPECT_EQ(driver.tile(0, 0).tileValue, 0);
        EXPECT_THAT(log.texts(engine::log::Level::Warning),
                    testing::Contains(testing::HasSubstr("cannot resume the game kept in")));
        bool keptAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            // The name is matched by its beginning, as the test does not fix what follows it, and
            // the bytes must be the ones written above.
            keptAside =
                keptAside || (entry.path().filename().string().starts_with("game.json.broken-") &&
                              contents(entry.path()) == bytes);
        }
        EXPECT_TRUE(keptAside) << "the file as it was is kept: " << bytes;
    }
}

TEST_F(KeptGame, a_resumed_bomb_stands_at_its_place_and_clears_a_row_as_where_it_was_earned) {
    const auto tokenShown = [] {
        // The token may be missing altogether or present but hidden, and both count as not shown.
        const engine::GameObject* token = game::Merger::instance->f8Perfabs.get();
        return token && token->activeInHierarchy();
    };
    // Declared outside the block because the first game's token is gone by the time the position
    // is compared.
    glm::vec3 earnedAt{0.0f};
    {
        cli::GameDriver driver(onFolder(folder, false));
        driver.start();
        // The 7 dropped at column 2, row 4 joins the two 7s there and earns the bomb. The 3 and 5s
        // in row 2 form no group, so they stay for the bomb to clear.
        driver.setBoard(gametest::boardValues({".....", ".....", "35.5.", ".....", "77..."}));
        driver.setNext({7});
        driver.drop(2, 4);
        // Gives the merge time to finish, so the token's position is read once the charge has been
        // earned.
        driver.runSeconds(2.0);
        ASSERT_EQ(game::GameManager::instance->skillCount, 1);
        ASSERT_TRUE(tokenShown());
        earnedAt = game::Merger::instance->f8Perfabs->transform().position();
    }
    cli::GameDriver resumed(onFolder(folder, true));
    resumed.start();
    ASSERT_EQ(game::GameManager::instance->skillCount, 1);
    ASSERT_TRUE(tokenShown()) << "the charge's token stands at the bomb's place";
    const engine::GameObject& token = *game::Merger::instance->f8Perfabs;
    EXPECT_EQ(token.transform().position(), earnedAt);
    EXPECT_EQ(token.transform().parent(), &game::ExplodeSkill::instance->transform())
        << "it goes where the bomb is dragged";
    EXPECT_EQ(token.getComponent<engine::Renderer>()->sortingOrder, 5);
    EXPECT_TRUE(game::GameManager::instance->canDragSkill);

    resumed.bomb(2);
    EXPECT_TRUE(gametest::boardHolds({".....", ".....", ".....", ".....", "....."}));
    // Three merged 7s give 21, and the cleared row gives the sum of its dice, 3 + 5 + 5, which
    // makes 34.
    EXPECT_EQ(game::ScoreHandler::instance->score, 21 + 3 + 5 + 5);
    EXPECT_EQ(game::GameManager::instance->skillCount, 0);
    EXPECT_FALSE(tokenShown()) << "with the charge used the token goes, as after any use";
}

// Games played with every tool on the way, restarted when over: every board they bring to rest
// is one play reaches, so the file kept of it reads back as the same game.
TEST(KeptGameRules, every_game_play_brings_to_rest_reads_back_as_itself) {
    int bombsSeen = 0, checked = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        cli::GameDriver::Options options;
        // One seed drives both the game's draws and the choices below, so a failing run can be
        // repeated from the seed in its message.
        options.seed = seed;
        cli::GameDriver driver(options);
        driver.start();
        // Plenty of coins, because tool prices rise with use and would soon leave the tools out of
        // the run.
        driver.setCoins(1'000'000);
        std::mt19937 choices(static_cast<std::mt19937::result_type>(seed));
        // Takes the raw output modulo n. The standard fixes the sequence of mt19937 but not how
        // its distributions map it, so the picks are the same with any standard library. The
        // slight bias does not matter here.
        const auto pick = [&choices](int n) { return static_cast<int>(choices() % n); };
        for (int step = 0; step < 300; ++step) {
            if (driver.gameOverShown()) {
                // More than one ad may have to be closed before the restart, hence the loop.
                while (cli::adShown()) {
                    driver.closeAd();
                }
                driver.restart();
            }
            // Values 0 to 3 try one tool or a tap each, and the other eight of twelve place dice,
            // so the boards fill and merge while the tools still get their turn.
            switch (pick(12)) {
                case 0:
                    driver.hammer(pick(5), pick(5));
                    break;
                case 1:
                    driver.trash();
                    break;
                case 2:
                    driver.bomb(pick(5));
                    break;
                case 3:
                    driver.tap();
                    break;
                default: {
                    cli::BoardValues board{};
                    for (std::size_t row = 0; row < 5; ++row) {
                        for (std::size_t column = 0; column < 5; ++column) {
                            // The board is indexed row first, while tile() takes the column first.
                            board[row][column] =
                                driver.tile(static_cast<int>(column), static_cast<int>(row))
                                    .tileValue;
                        }
                    }
                    const std::vector<int> dice = driver.waitingDice();
                    if (dice.empty()) {
                        // Leaves the switch and not the step, so the state is still captured and
                        // checked below.
                        break;
                    }
                    const cli::Placement placement = cli::choosePlacement(board, dice);
                    // The turns come before the drop, because the chosen column and row are meant
                    // for the dice as turned.
                    for (int turn = 0; turn < placement.turns; ++turn) {
                        driver.tap();
                    }
                    driver.drop(placement.column, placement.row);
                }
            }
            const std::optional<SavedGame> atRest = game::SavedGameKeeper::capture();
            // With no game to capture there is nothing to compare. The count at the end guards
            // against this skipping too much.
            if (!atRest) {
                continue;
            }
            const game::SavedGameRead read = game::fromJson(game::toJson(*atRest));
            ASSERT_TRUE(read.game)
                << "seed " << seed << ", step " << step << ": " << read.problem << "\n"
                << game::toJson(*atRest).dump();
            EXPECT_EQ(*read.game, *atRest);
            // Adds up the bombs held at each check, so one bomb kept for ten steps counts ten
            // times. That is enough to show that the bomb rules were exercised.
            bombsSeen += atRest->bombs;
            ++checked;
        }
    }
    // Six seeds of 300 steps give at most 1800 checks, so more than half of them must really have
    // compared a game.
    EXPECT_GT(checked, 1000);
    EXPECT_GT(bombsSeen, 0) << "the games reach bombs, so their rules are tried too";
}

// The engine still has a data folder to ask about when none was given, and the drop must leave no
// game.json in it.
TEST(KeptGameThrowaway, a_run_without_a_data_folder_keeps_no_game) {
    cli::GameDriver driver(cli::GameDriver::Options{});
    driver.start();
    driver.drop(2, 2);
    EXPECT_FALSE(std::filesystem::exists(driver.engine().dataFolder() / "game.json"));
}

}  // namespace
