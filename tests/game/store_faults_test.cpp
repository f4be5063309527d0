// A whole game with every store write failing once at one step of the file layer: the files keep
// their last state, each failure is logged once, and the retry in the next frame stores the
// latest state.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cli/Bot.hpp>
#include <cli/GameDriver.hpp>
#include <engine/store/FileFaults.hpp>
#include <engine/store/JsonFile.hpp>
#include <game/progress/ProgressTie.hpp>
#include <game/progress/SavedGame.hpp>

#include "GameTestSupport.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::FileFaults;
using Operation = FileFaults::Operation;

nlohmann::json readStore(const fs::path& file) {
    return engine::loadStoreFile(file, engine::ValueKinds{true, true, true}).values;
}

// The game in progress as the next start reads it back.
nlohmann::json readGameFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return nlohmann::json::object();
    }
    nlohmann::json values = nlohmann::json::parse(in, nullptr, false);
    const std::optional<game::ProgressTie::Tie> tie = game::ProgressTie::detach(values);
    // The replay so far rides along with the game as it was written.
    nlohmann::json replay;
    if (values.is_object() && values.contains("replay")) {
        replay = values["replay"];
        values.erase("replay");
    }
    const game::SavedGameRead read = game::fromJson(values);
    if (!read.game) {
        return "unreadable: " + read.problem;
    }
    nlohmann::json game = game::toJson(*read.game);
    if (!replay.is_null()) {
        game["replay"] = replay;
    }
    if (tie) {
        game::ProgressTie::attach(game, *tie);
    }
    return game;
}

// A file the game keeps in its data folder, and how the game reads it back: the values it holds,
// an empty object when it is missing.
struct KeptFile {
    std::string name;
    nlohmann::json (*read)(const fs::path& file);
};

// Each of these is checked after every injected failure.
const std::vector<KeptFile> kKeptFiles = {
    {"prefs.json", readStore}, {"save.json", readStore}, {"game.json", readGameFile}};

// What each kept file holds at one moment, in the order of kKeptFiles; nullopt when missing.
using Snapshot = std::vector<std::optional<std::string>>;

Snapshot snapshot(const fs::path& folder) {
    Snapshot files;
    for (const KeptFile& kept : kKeptFiles) {
        std::ifstream in(folder / kept.name, std::ios::binary);
        files.push_back(
            in ? std::optional<std::string>(std::string(std::istreambuf_iterator<char>(in), {}))
               : std::nullopt);
    }
    return files;
}

bool holdsTemporaryFiles(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

cli::BoardValues boardOf(cli::GameDriver& driver) {
    cli::BoardValues board{};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                driver.tile(column, row).tileValue;
        }
    }
    return board;
}

// One game of the greedy player in `folder`, with the pause window's sound switch turned every
// few drops so that save.json is written too, and the master switch turned off and on again so
// that prefs.json is written without game.json. `onFrame` runs in every frame after the start, when
// the files hold what the frames before wrote.
void playOneGame(const fs::path& folder, std::function<void()> onFrame) {
    cli::GameDriver::Options options;
    options.dataFolder = folder;
    cli::GameDriver driver(options);
    driver.start();
    gametest::addProbe(std::move(onFrame));
    for (int drops = 0; drops < 500 && !driver.gameOverShown(); ++drops) {
        const std::vector<int> dice = driver.waitingDice();
        ASSERT_FALSE(dice.empty());
        const cli::Placement placement = cli::choosePlacement(boardOf(driver), dice);
        for (int turn = 0; turn < placement.turns; ++turn) {
            driver.tap();
        }
        driver.drop(placement.column, placement.row);
        if (drops % 8 == 7 && !driver.gameOverShown()) {
            driver.pause();
            driver.pressEffectsSwitch();
            driver.resume();
        }
        if (drops % 8 == 3 && !driver.gameOverShown()) {
            driver.openSettings();
            driver.pressMasterSwitch();
            driver.pressMasterSwitch();
            driver.closeSettings();
        }
    }
    ASSERT_TRUE(driver.gameOverShown());
    // The frames that check the last failure's retry.
    driver.runSeconds(0.1);
}

// The failures of one game alternate between two error numbers.
struct FaultCase {
    Operation operation;
    std::array<int, 2> errors;
};

// Clears the planned failures however the test ends.
struct FaultsReset {
    ~FaultsReset() { FileFaults::reset(); }
};

// The files in each frame of the game played without failures, and after it.
struct Reference {
    std::vector<Snapshot> frames;
    Snapshot end;
};

const Reference& reference() {
    static const Reference played = [] {
        const testsupport::TempFolder folder("store-faults-reference");
        Reference files;
        playOneGame(folder, [&] { files.frames.push_back(snapshot(folder)); });
        files.end = snapshot(folder);
        return files;
    }();
    return played;
}

class StoreFaultsInAGame : public testing::TestWithParam<FaultCase> {
  protected:
    static void SetUpTestSuite() { reference(); }

    testsupport::TempFolder folder_{"store-faults"};
    testsupport::LogCapture logged_;
    FaultsReset resetFaults_;
};

TEST_P(StoreFaultsInAGame, every_failed_write_keeps_the_old_file_is_logged_once_and_is_redone) {
    const FaultCase fault = GetParam();
    const std::vector<Snapshot>& expected = reference().frames;

    std::size_t frame = 0;
    std::uint64_t seen = 0;
    bool retrying = false;
    std::vector<int> failuresPerFile(kKeptFiles.size());
    playOneGame(folder_, [&] {
        const std::size_t now = frame++;
        ASSERT_LT(now, expected.size()) << "the game ran longer than without failures";
        if (now == 0) {
            FileFaults::failNth(fault.operation, 1, fault.errors[0]);
            return;
        }
        if (FileFaults::injected() != seen) {
            // The previous frame's write of one file failed.
            seen = FileFaults::injected();
            const fs::path failed = FileFaults::lastFailure()->file;
            if (failed.parent_path().filename() == "replays") {
                return;  // a finished game's replay, written once and never retried
            }
            const auto index = static_cast<std::size_t>(
                std::find_if(kKeptFiles.begin(), kKeptFiles.end(),
                             [&](const KeptFile& kept) { return kept.name == failed.filename(); }) -
                kKeptFiles.begin());
            ASSERT_LT(index, kKeptFiles.size()) << failed;
            const KeptFile& kept = kKeptFiles[index];
            ++failuresPerFile[index];
            SCOPED_TRACE("frame " + std::to_string(now) + ", " + kept.name);
            // Only a failed folder flush comes after the rename.
            Snapshot files = expected[now];
            if (fault.operation != Operation::FolderFlush) {
                files[index] = expected[now - 1][index];
            }
            // A finished game's file goes once the store holds its payout.
            const std::size_t gameFile = kKeptFiles.size() - 1;
            if (kept.name == "prefs.json" && !files[gameFile]) {
                files[gameFile] = expected[now - 1][gameFile];
            }
            // The stores wait for the game they go with.
            if (kept.name == "game.json") {
                for (std::size_t store = 0; store < kKeptFiles.size(); ++store) {
                    if (store != index) {
                        files[store] = expected[now - 1][store];
                    }
                }
            }
            EXPECT_EQ(snapshot(folder_), files);
            EXPECT_FALSE(holdsTemporaryFiles(folder_));
            EXPECT_EQ(kept.read(failed), files[index] ? nlohmann::json::parse(*files[index])
                                                      : nlohmann::json::object());
            const std::vector<std::string> errors = logged_.texts(engine::log::Level::Error);
            ASSERT_EQ(errors.size(), 1u) << logged_;
            EXPECT_NE(errors[0].find(kept.name), std::string::npos) << errors[0];
            const int error = fault.errors[(seen - 1) % 2];
            EXPECT_NE(errors[0].find(std::generic_category().message(error)), std::string::npos)
                << errors[0];
            logged_.clear();
            retrying = true;
        } else if (retrying) {
            SCOPED_TRACE("the frame after a failure, frame " + std::to_string(now));
            EXPECT_EQ(snapshot(folder_), expected[now]);
            EXPECT_TRUE(logged_.texts(engine::log::Level::Error).empty()) << logged_;
            retrying = false;
            FileFaults::failNth(fault.operation, 1, fault.errors[seen % 2]);
        }
    });
    EXPECT_EQ(frame, expected.size());
    EXPECT_FALSE(retrying);
    EXPECT_EQ(snapshot(folder_), reference().end);
    // Every file of the game had failed writes.
    for (std::size_t i = 0; i < kKeptFiles.size(); ++i) {
        EXPECT_GE(failuresPerFile[i], 2) << kKeptFiles[i].name;
    }
}

const FaultCase kFaultCases[] = {
    {Operation::Open, {EACCES, ENOSPC}},    {Operation::Write, {ENOSPC, EIO}},
    {Operation::Flush, {EIO, ENOSPC}},      {Operation::Rename, {EACCES, EROFS}},
    {Operation::FolderFlush, {EIO, EROFS}},
};

std::string stepName(const testing::TestParamInfo<FaultCase>& info) {
    constexpr std::array<const char*, FileFaults::operationCount> names = {
        "Open", "Write", "Flush", "Rename", "FolderFlush", "Remove"};
    return names[static_cast<std::size_t>(info.param.operation)];
}

INSTANTIATE_TEST_SUITE_P(EachStep, StoreFaultsInAGame, testing::ValuesIn(kFaultCases), stepName);

}  // namespace
