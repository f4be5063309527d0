/*
 * Plays whole games through the driver's pointer input. Each pass copies the tiles into plain
 * values, has the greedy search pick a placement for the waiting dice, taps once per turn and
 * drops, until the game-over popup shows. The score is read before the restart, and ad cards are
 * closed before the restart button is pressed. Frame and simulated-time totals are differences
 * from readings taken at the start, so a driver that has already played reports these games alone.
 */
#include "Bot.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <engine/ui/Button.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/GridTile.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/GameOver.hpp>
#include <rules/Board.hpp>

#include "AdActions.hpp"
#include "CpuClock.hpp"

namespace cli {

namespace {

// More drops than a game can hold without a merge clearing the board again and again; a game
// that goes on longer is ended by the bot's own restart.
constexpr int kMaxDropsPerGame = 4000;

BoardValues readBoard(GameDriver& driver) {
    BoardValues board{};
    for (int row = 0; row < rules::kBoardSize; ++row) {
        for (int column = 0; column < rules::kBoardSize; ++column) {
            // The driver takes column first while the board is indexed row first, so the two swap
            // places here.
            board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                driver.tile(column, row).tileValue;
        }
    }
    return board;
}

}  // namespace

std::string BotSummary::line() const {
    char buffer[256];
    // With no CPU time measured, as when both clock readings came back 0, the rate prints as 0
    // instead of dividing by zero.
    std::snprintf(buffer, sizeof buffer,
                  "games=%d frames=%lld sim_seconds=%.1f wall_seconds=%.3f cpu_seconds=%.3f "
                  "frames_per_second=%.0f mean_score=%.1f max_score=%d max_value=%d",
                  games, frames, simSeconds, wallSeconds, cpuSeconds,
                  cpuSeconds > 0 ? static_cast<double>(frames) / cpuSeconds : 0.0, meanScore,
                  maxScore, maxValue);
    return buffer;
}

BotSummary playGames(GameDriver& driver, int games) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    if (!driver.started()) {
        driver.start();
    }
    // Read after the start, so frames run by starting are not counted, although its wall and CPU
    // time are.
    const long long framesAtStart = driver.frames();
    const double secondsAtStart = driver.simulatedSeconds();
    BotSummary summary;
    long long totalScore = 0;
    for (int game = 0; game < games; ++game) {
        for (int drops = 0; drops < kMaxDropsPerGame && !driver.gameOverShown(); ++drops) {
            const BoardValues board = readBoard(driver);
            for (const auto& row : board) {
                summary.maxValue =
                    std::max(summary.maxValue, *std::max_element(row.begin(), row.end()));
            }
            const std::vector<int> dice = driver.waitingDice();
            // With nothing to place the game ends here; it still counts, with the score it
            // reached.
            if (dice.empty()) {
                break;
            }
            const Placement placement = choosePlacement(board, dice);
            for (int turn = 0; turn < placement.turns; ++turn) {
                driver.tap();
            }
            driver.drop(placement.column, placement.row);
        }
        driver.checkReplay();
        const int score = game::ScoreHandler::instance->score;
        totalScore += score;
        summary.maxScore = std::max(summary.maxScore, score);
        ++summary.games;
        // A player closes the interstitial over the game-over popup as soon as it lets them.
        while (adShown()) {
            driver.closeAd();
        }
        if (driver.gameOverShown()) {
            driver.click(*game::GameOver::Instance->restart);
        } else {
            // Reached at the drop limit or with no dice waiting: there is no popup to press, so
            // the manager restarts the game and frames run until the new board is at rest.
            game::GameManager::instance->RestartGame(1);
            driver.runUntilIdle();
        }
    }
    summary.frames = driver.frames() - framesAtStart;
    summary.simSeconds = driver.simulatedSeconds() - secondsAtStart;
    summary.meanScore = summary.games ? static_cast<double>(totalScore) / summary.games : 0.0;
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    summary.cpuSeconds = processCpuSeconds() - cpuStart;
    return summary;
}

}  // namespace cli
