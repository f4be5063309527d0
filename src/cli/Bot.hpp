// A simple greedy player for soak runs and throughput figures: it plays whole games through the
// same pointer input as a player, choosing for each compound the placement whose merges score
// most, and restarts through the game-over popup's restart button.
#pragma once

#include <string>

#include "GameDriver.hpp"
#include "GreedyPlacement.hpp"

namespace cli {

struct BotSummary {
    int games = 0;
    long long frames = 0;
    double simSeconds = 0.0;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;  // the process's CPU time over the games, all threads
    double meanScore = 0.0;
    int maxScore = 0;
    int maxValue = 0;

    // games=N frames=F sim_seconds=T wall_seconds=W cpu_seconds=C frames_per_second=X
    // mean_score=M max_score=S max_value=V, where X is F / C: by CPU time, so that the figure
    // holds on a loaded machine, where the wall time grows with the other work.
    std::string line() const;
};

BotSummary playGames(GameDriver& driver, int games);

}  // namespace cli
