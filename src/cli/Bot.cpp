#include "Bot.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

#include <engine/ui/Button.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/GridTile.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/GameOver.hpp>

#include "AdActions.hpp"

namespace cli {

namespace {

// The CPU time of the whole process, all threads; 0 where the clock cannot be read.
double processCpuSeconds() {
    timespec now{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0) {
        return 0.0;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// More drops than a game can hold without a merge clearing the board again and again; a game
// that goes on longer is ended by the bot's own restart.
constexpr int kMaxDropsPerGame = 4000;

// Where the second die of a pair lands after `turns` quarter turns (counter-clockwise on
// screen): right of the first, above it, left of it, below it.
constexpr int kSecondColumn[4] = {1, 0, -1, 0};
constexpr int kSecondRow[4] = {0, -1, 0, 1};

bool onBoard(int column, int row) {
    return column >= 0 && column < 5 && row >= 0 && row < 5;
}

int& at(BoardValues& board, int column, int row) {
    return board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

int groupSize(const BoardValues& board, int column, int row,
              std::vector<std::pair<int, int>>& group) {
    group.assign({{column, row}});
    const int value = board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    for (std::size_t head = 0; head < group.size(); ++head) {
        const auto [c, r] = group[head];
        const std::pair<int, int> next[] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
        for (const auto& [nc, nr] : next) {
            if (onBoard(nc, nr) &&
                board[static_cast<std::size_t>(nr)][static_cast<std::size_t>(nc)] == value &&
                std::find(group.begin(), group.end(), std::pair{nc, nr}) == group.end()) {
                group.emplace_back(nc, nr);
            }
        }
    }
    return static_cast<int>(group.size());
}

using Tiles = std::vector<std::pair<int, int>>;

// The lists one search fills for each placement it weighs, kept from placement to placement.
struct Scratch {
    Tiles tiles;
    Tiles order;
    Tiles group;
};

// The score a drop makes by the cascade rules, plus small preferences for equal neighbours
// (future merges) and an emptier board.
double evaluate(BoardValues board, const Tiles& tiles, const std::vector<int>& dice,
                Scratch& scratch) {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        at(board, tiles[i].first, tiles[i].second) = dice[i];
    }
    double points = 0.0;
    Tiles& order = scratch.order;
    order.assign(tiles.begin(), tiles.end());
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        return at(board, a.first, a.second) < at(board, b.first, b.second);
    });
    Tiles& group = scratch.group;
    for (const auto& [c, r] : order) {
        while (at(board, c, r) != 0 && groupSize(board, c, r, group) >= 3) {
            const int value = at(board, c, r);
            points += value * static_cast<double>(group.size());
            for (const auto& [gc, gr] : group) {
                at(board, gc, gr) = 0;
            }
            at(board, c, r) = value + 1 > 7 ? 0 : value + 1;
        }
    }
    for (const auto& [c, r] : tiles) {
        if (at(board, c, r) != 0) {
            points += 0.4 * (groupSize(board, c, r, group) - 1);
        }
    }
    for (const auto& row : board) {
        points += 0.05 * static_cast<double>(std::count(row.begin(), row.end(), 0));
    }
    return points;
}

BoardValues readBoard(GameDriver& driver) {
    BoardValues board{};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            at(board, column, row) = driver.tile(column, row).tileValue;
        }
    }
    return board;
}

}  // namespace

Placement choosePlacement(const BoardValues& board, const std::vector<int>& dice) {
    std::optional<Placement> best;
    double bestValue = -1.0;
    const int orientations = dice.size() == 2 ? 4 : 1;
    Scratch scratch;
    Tiles& tiles = scratch.tiles;
    for (int turns = 0; turns < orientations; ++turns) {
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                tiles.assign({{column, row}});
                if (dice.size() == 2) {
                    tiles.emplace_back(column + kSecondColumn[turns], row + kSecondRow[turns]);
                }
                const bool fits = std::all_of(tiles.begin(), tiles.end(), [&](const auto& t) {
                    return onBoard(t.first, t.second) && board[static_cast<std::size_t>(t.second)]
                                                              [static_cast<std::size_t>(t.first)] ==
                                                             0;
                });
                if (!fits) {
                    continue;
                }
                // On equal value the placement with fewer turns wins: turns cost time.
                const double value = evaluate(board, tiles, dice, scratch);
                if (value > bestValue) {
                    bestValue = value;
                    best = Placement{column, row, turns};
                }
            }
        }
    }
    return best.value_or(Placement{});
}

std::string BotSummary::line() const {
    char buffer[256];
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
