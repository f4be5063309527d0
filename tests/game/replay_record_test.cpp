// The replay every game records: played through the scene to its end it lands in replays/ and
// verifies on the rules to the scene's final state, a resumed game goes on with the same replay,
// the shelf keeps the last games and every personal best, and a replays/ it cannot use costs
// only the replay.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <replay/ReplayFile.hpp>
#include <replay/Verify.hpp>

#include <cli/GameDriver.hpp>
#include <engine/app/Engine.hpp>
#include <game/board/GameManager.hpp>
#include <game/progress/ReplayShelf.hpp>
#include <game/progress/SavedGameKeeper.hpp>

#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace {

// The seed is fixed, so the games do not vary from run to run. Two drivers given the same folder,
// the second with resume set, stand for closing the game and opening it again.
cli::GameDriver::Options onFolder(const std::filesystem::path& folder, bool resume) {
    cli::GameDriver::Options options;
    options.seed = 3;
    options.dataFolder = folder;
    options.resume = resume;
    return options;
}

// A missing expected state counts as a game still going on.
bool over() {
    const auto& state = game::GameManager::instance->expectedState();
    return state && state->over;
}

// Drops the waiting compound on the first tile the rules take it on, turning it when none
// does, `drops` times or until the game is over: a poor player, whose games end soon.
void playPoorly(cli::GameDriver& driver, int drops = 100000) {
    // Counts the taps since the last drop. Seven in a row are let through and the eighth fails, so
    // a compound that fits nowhere cannot loop forever. The assertion leaves just this helper,
    // which is why callers that need a finished game assert that themselves.
    int turns = 0;
    // The loop header has no increment because a turn is not a drop: i grows only when a drop was
    // made.
    for (int i = 0; i < drops && !over();) {
        const rules::GameState state = game::GameManager::instance->currentState();
        bool dropped = false;
        for (int row = 0; row < rules::kBoardSize && !dropped; ++row) {
            for (int column = 0; column < rules::kBoardSize && !dropped; ++column) {
                // The rules try the drop on a copy of the state first, so the driver is asked only
                // for drops that will be accepted. Tiles are scanned row by row from column 0, row
                // 0.
                if (rules::step(state, rules::Action::drop({column, row})).events.accepted()) {
                    driver.drop(column, row);
                    dropped = true;
                }
            }
        }
        if (dropped) {
            ++i;
            turns = 0;
        } else {
            ASSERT_LT(++turns, 8) << "no drop is taken in any turn and the game goes on";
            driver.tap();
        }
        // The scene has to settle before the next round reads its state, or the rules would judge
        // tiles from a board still changing.
        driver.runUntilIdle();
    }
}

// Lists whatever lies in replays/, stray files included, so the size checks catch those too; a
// missing folder gives an empty list. Directory order is unspecified, hence the sort, and the
// zero-padded numbers make name order the order of the games.
std::vector<std::filesystem::path> replayFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder / "replays")) {
        for (const auto& entry : std::filesystem::directory_iterator(folder / "replays")) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The replay in `file` verifies, and ends in `state`.
void expectVerifiesTo(const std::filesystem::path& file, const rules::GameState& state) {
    const replay::ReplayRead read = replay::readReplayFile(file);
    ASSERT_TRUE(read.replay) << read.problem;
    const replay::Verdict verdict = replay::verify(*read.replay);
    EXPECT_TRUE(verdict.agrees()) << verdict.message(*read.replay);
    // Agreeing shows that the replay matches its own recorded result; this comparison ties it to
    // the state the caller took from the scene.
    EXPECT_EQ(verdict.reached, state);
    EXPECT_TRUE(read.replay->result.over);
}

}  // namespace

TEST(ReplayRecord, a_game_played_to_its_end_is_shelved_and_verifies_to_the_scenes_state) {
    const testsupport::TempFolder folder("replay-record");
    cli::GameDriver driver(onFolder(folder, false));
    driver.start();
    playPoorly(driver);
    ASSERT_TRUE(game::GameManager::instance->expectedState()->over);
    const std::vector<std::filesystem::path> files = replayFiles(folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "00000001-best.json") << "the first scoring game beats none";
    // The state must be read before the restart below replaces it.
    expectVerifiesTo(files[0], game::GameManager::instance->currentState());

    // The next game starts a replay of its own.
    game::GameManager::instance->RestartGame(0);
    driver.runUntilIdle();
    EXPECT_TRUE(game::GameManager::instance->replay().actions.empty());
}

TEST(ReplayRecord, a_resumed_game_goes_on_with_the_same_replay) {
    const testsupport::TempFolder folder("replay-resume");
    {
        // The scope ends the first driver before the second one opens the same folder.
        cli::GameDriver driver(onFolder(folder, false));
        driver.start();
        playPoorly(driver, 4);
        // Four drops and this turn make at least five actions, the figure checked after the
        // resume; turns made between the drops add to it.
        driver.tap();
        driver.runUntilIdle();
        ASSERT_FALSE(driver.gameOverShown());
    }
    cli::GameDriver resumed(onFolder(folder, true));
    resumed.start();
    EXPECT_GE(game::GameManager::instance->replay().actions.size(), 5u)
        << "the replay so far comes back with the game";
    playPoorly(resumed);
    ASSERT_TRUE(game::GameManager::instance->expectedState()->over);
    const std::vector<std::filesystem::path> files = replayFiles(folder);
    // One file, not two: stopping midway shelved nothing of its own.
    ASSERT_EQ(files.size(), 1u);
    expectVerifiesTo(files[0], game::GameManager::instance->currentState());
    const replay::ReplayRead read = replay::readReplayFile(files[0]);
    ASSERT_TRUE(read.replay);
    // A replay begun at the resume would start with the dice of the first four drops on its board.
    EXPECT_EQ(read.replay->start.board, rules::Board{}) << "it starts where the game started";
}

TEST(ReplayRecord, a_kept_game_without_a_replay_or_with_a_broken_one_starts_one_from_itself) {
    for (const bool breakIt : {false, true}) {
        SCOPED_TRACE(breakIt ? "a broken replay" : "no replay");
        const testsupport::TempFolder folder("replay-old");
        {
            cli::GameDriver driver(onFolder(folder, false));
            driver.start();
            playPoorly(driver, 3);
        }
        std::ifstream in(folder / "game.json");
        // The kept game is edited only after its driver has gone, so nothing writes the file again
        // behind the test's back.
        nlohmann::json file = nlohmann::json::parse(in);
        if (breakIt) {
            file["replay"]["actions"] = {"d99"};
        } else {
            file.erase("replay");
        }
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before the next driver reads it.
        std::ofstream(folder / "game.json") << file.dump();
        cli::GameDriver resumed(onFolder(folder, true));
        resumed.start();
        const rules::GameState state = game::GameManager::instance->currentState();
        EXPECT_NE(state.board, rules::Board{}) << "the game itself is resumed";
        // The state was taken before any further move, so the new replay has to begin exactly at
        // the resumed position, not at an empty board.
        EXPECT_EQ(game::GameManager::instance->replay().start, state);
        playPoorly(resumed);
        ASSERT_EQ(replayFiles(folder).size(), 1u);
        expectVerifiesTo(replayFiles(folder)[0], game::GameManager::instance->currentState());
    }
}

TEST(ReplayShelf, keeps_the_last_hundred_and_every_personal_best) {
    std::vector<std::string> names;
    std::vector<std::string> bests;
    for (unsigned long long n = 1; n <= 130; ++n) {
        // Of 130 games the last hundred are 31 to 130. Bests 3 and 17 are older and stay for being
        // bests; 125 would stay anyway. That leaves 28 to go.
        const bool best = n == 3 || n == 17 || n == 125;
        names.push_back(game::ReplayShelf::name(n, best));
        if (best) {
            bests.push_back(names.back());
        }
    }
    // Names that are not the shelf's own must not be listed for removal; if one were, parsing it
    // in the loop below would fail.
    names.push_back("notes.txt");
    names.push_back("00000001.json.tmp-abcdef");
    const std::vector<std::string> gone = game::ReplayShelf::surplus(names);
    EXPECT_EQ(gone.size(), 30u - 2u) << "30 older than the last 100, 2 of them bests";
    for (const std::string& name : gone) {
        const auto shelved = game::ReplayShelf::parseName(name);
        ASSERT_TRUE(shelved) << name;
        EXPECT_LE(shelved->number, 30u);
        EXPECT_FALSE(shelved->personalBest);
    }

    // A name is read with eight digits, an optional -best and a lower-case .json. Seven digits, a
    // letter among them, or anything after the ending is refused, as is the last number, which is
    // too large for 64 bits.
    const struct {
        const char* name;
        bool read;
    } cases[] = {{"00000042.json", true},
                 {"00000042-best.json", true},
                 {"0000042.json", false},
                 {"00000042.JSON", false},
                 {"-best.json", false},
                 {"0000004a.json", false},
                 {"00000042-best.json.tmp-x", false},
                 {"99999999999999999999.json", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::ReplayShelf::parseName(c.name).has_value(), c.read) << c.name;
    }
}

TEST(ReplayShelf, the_shelf_on_disk_keeps_a_hundred_and_the_bests) {
    const testsupport::TempFolder folder("replay-shelf");
    engine::EngineConfig config;
    config.dataFolder = folder.path();
    engine::Engine engine(std::move(config));
    game::ReplayShelf shelf;
    const replay::Replay replay;
    for (int game = 1; game <= 105; ++game) {
        ASSERT_TRUE(shelf.keep(engine, replay, game == 2));
    }
    const std::vector<std::filesystem::path> files = replayFiles(folder);
    // Games 6 to 105 are the last hundred, and game 2 stays as a best, so 101 files remain and
    // game 6 comes second.
    ASSERT_EQ(files.size(), 101u);
    EXPECT_EQ(files.front().filename(), "00000002-best.json");
    EXPECT_EQ(files[1].filename(), "00000006.json");
    EXPECT_EQ(files.back().filename(), "00000105.json");
}

TEST(ReplayShelf, a_replays_folder_it_cannot_use_logs_once_and_the_game_goes_on) {
    const testsupport::TempFolder folder("replay-broken");
    // A plain file takes the folder's name, so replays/ can be neither created nor written into.
    std::ofstream(folder / "replays") << "not a folder";
    // Capturing starts before the driver does, so errors logged during its start count too.
    testsupport::LogCapture log;
    cli::GameDriver driver(onFolder(folder, false));
    driver.start();
    playPoorly(driver);
    ASSERT_TRUE(game::GameManager::instance->expectedState()->over);
    game::SavedGameKeeper::instance->gameEnded(false);  // a second game ends alike
    // Exactly one error is allowed over both endings: a repeat for the second game, or an error
    // about anything else, fails here.
    EXPECT_THAT(log.texts(engine::log::Level::Error),
                testing::ElementsAre(testing::HasSubstr("replay is not kept")));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "replays"));
}
