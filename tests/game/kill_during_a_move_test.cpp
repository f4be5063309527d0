// A move and what it costs or pays are kept together: the program killed at any file step of a
// tool's use, a game over or a rewarded payout starts again with the coins, the prices, the board
// and the games played all as they were before the move or all as they are after it.
//
// A kill is played in the process by making every file call from the chosen one on fail: nothing
// later reaches the disk, as when the process dies there.
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <cli/GameDriver.hpp>
#include <engine/app/Engine.hpp>
#include <engine/store/FileFaults.hpp>
#include <engine/store/PreferenceStore.hpp>

#include "GameTestSupport.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::FileFaults;
using Operation = FileFaults::Operation;

struct MoveCase {
    const char* name;
    gametest::BoardText board;
    std::vector<int> next;
    // Set-up played in the game that is then kept (after the board and the next dice).
    std::function<void(cli::GameDriver&)> prepare;
    std::function<void(cli::GameDriver&)> move;
};

void PrintTo(const MoveCase& move, std::ostream* out) {
    *out << move.name;
}

cli::GameDriver::Options optionsFor(const fs::path& folder, bool resume) {
    cli::GameDriver::Options options;
    options.dataFolder = folder;
    options.resume = resume;
    return options;
}

void copyFolder(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// What the next start finds: the board and state lines, and the games played. The start runs on
// a copy, so that `folder` stays as the kill left it.
std::string stateAtNextStart(const fs::path& folder) {
    const fs::path look = folder.parent_path() / "look";
    fs::remove_all(look);
    copyFolder(folder, look);
    cli::GameDriver driver(optionsFor(look, true));
    driver.start();
    std::istringstream printed(driver.print());
    std::string state, line;
    for (int i = 0; i < 7 && std::getline(printed, line); ++i) {
        state += line + "\n";
    }
    return state + "games=" + std::to_string(driver.engine().preferences().getInt("playTimes", 0)) +
           "\n";
}

std::uint64_t fileCalls() {
    std::uint64_t calls = 0;
    for (int i = 0; i < FileFaults::operationCount; ++i) {
        calls += FileFaults::calls(static_cast<Operation>(i));
    }
    return calls;
}

// The moved game, played from what `folder` keeps until it is at rest again, then stopped.
void playTheMove(const MoveCase& move, const fs::path& folder) {
    cli::GameDriver driver(optionsFor(folder, true));
    driver.start();
    move.move(driver);
    driver.runSeconds(1.0);
}

struct FaultsReset {
    ~FaultsReset() { FileFaults::reset(); }
};

class KillDuringAMove : public testing::TestWithParam<MoveCase> {
  protected:
    testsupport::TempFolder folder_{"kill-during-a-move"};
    testsupport::LogCapture logged_;
    FaultsReset resetFaults_;
};

TEST_P(KillDuringAMove, leaves_the_state_before_or_after_it_at_every_file_step) {
    const MoveCase& move = GetParam();
    const fs::path kept = folder_ / "kept";
    fs::create_directories(kept);
    {
        cli::GameDriver driver(optionsFor(kept, false));
        driver.start();
        driver.setCoins(1000);
        driver.setBoard(gametest::boardValues(move.board));
        driver.setNext(move.next);
        if (move.prepare) {
            move.prepare(driver);
        }
        driver.runSeconds(0.1);
    }
    const std::string before = stateAtNextStart(kept);

    const fs::path played = folder_ / "played";
    copyFolder(kept, played);
    FileFaults::failNth(Operation::Open, UINT64_MAX, EIO);  // counts the calls, fails none
    playTheMove(move, played);
    const std::uint64_t calls = fileCalls();
    FileFaults::reset();
    const std::string after = stateAtNextStart(played);
    ASSERT_NE(before, after) << "the move changed nothing";

    for (std::uint64_t killedAt = 1; killedAt <= calls; ++killedAt) {
        SCOPED_TRACE("killed at file call " + std::to_string(killedAt) + " of " +
                     std::to_string(calls));
        const fs::path killed = folder_ / ("killed-" + std::to_string(killedAt));
        copyFolder(kept, killed);
        FileFaults::failFrom(killedAt, EIO);
        playTheMove(move, killed);
        FileFaults::reset();
        const std::string resumed = stateAtNextStart(killed);
        EXPECT_TRUE(resumed == before || resumed == after) << "resumed:\n"
                                                           << resumed << "before:\n"
                                                           << before << "after:\n"
                                                           << after;
        fs::remove_all(killed);
    }
}

const gametest::BoardText kSomeDice = {".....", ".....", "35.5.", ".....", "12..."};

const MoveCase kMoves[] = {
    {"trash", kSomeDice, {4}, nullptr, [](cli::GameDriver& d) { d.trash(); }},
    {"hammer", kSomeDice, {4}, nullptr, [](cli::GameDriver& d) { d.hammer(1, 2); }},
    {"bomb",
     {".....", ".....", "35.5.", ".....", "77..."},
     {7},
     [](cli::GameDriver& d) { d.drop(2, 4); },
     [](cli::GameDriver& d) { d.bomb(2); }},
    {"game_over",
     {"12345", "23456", "34561", "45612", "5612."},
     {3},
     nullptr,
     [](cli::GameDriver& d) { d.drop(4, 4); }},
    {"rewarded_payout",
     kSomeDice,
     {4},
     nullptr,
     [](cli::GameDriver& d) {
         d.runSeconds(1.0);  // the rewarded ad loads
         d.openStore();
         d.reward();
         d.watchAd();
     }},
};

INSTANTIATE_TEST_SUITE_P(EachMove, KillDuringAMove, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MoveCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
