#include "CoreBot.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>

#include <replay/Verify.hpp>

#include <rules/Game.hpp>

#include "CpuClock.hpp"
#include "GreedyPlacement.hpp"

namespace cli {

namespace {

// As the scene bot: a game that goes on longer is ended by the bot's own restart.
constexpr int kMaxDropsPerGame = 4000;
// The coins of a fresh player.
constexpr int kStartingCoins = 100;
// Every placement of a pair: each tile, each turn.
constexpr int kMaxPlacements = rules::kTileCount * 4;

// The random player's stream: seeded from the game's seed in a fixed other way, so that its
// choices never take a draw from the dice.
constexpr std::uint64_t playerSeed(std::uint64_t seed) {
    return seed ^ 0x706c61796572ull;
}

// A placement drawn uniformly from the free ones of the waiting compound.
Placement randomPlacement(const rules::GameState& state, rules::Random& choices) {
    std::array<Placement, kMaxPlacements> free{};
    int count = 0;
    const rules::Compound& compound = state.compound;
    const int orientations = compound.size == 2 ? 4 : 1;
    for (int index = 0; index < rules::kTileCount; ++index) {
        const rules::Tile first = rules::Tile::at(index);
        if (!state.board.empty(first)) {
            continue;
        }
        for (int turns = 0; turns < orientations; ++turns) {
            const rules::Tile second = rules::Compound::second(first, turns);
            if (compound.size < 2 || (second.onBoard() && state.board.empty(second))) {
                free[static_cast<std::size_t>(count++)] = {first.column, first.row, turns};
            }
        }
    }
    if (count == 0) {
        throw CoreBotError("the waiting compound has no free placement");
    }
    return free[static_cast<std::size_t>(choices.Range(0, count))];
}

void play(rules::GameState& state, const rules::Action& action, rules::Events& events,
          CoreGamesRecord* record) {
    if (record) {
        record->actions.push_back(action);
    }
    rules::step(state, action, events);
    if (!events.accepted()) {
        throw CoreBotError(std::string("the rules refused a move of the player: ") +
                           replay::refusalText(events.refusal));
    }
}

const char* playerName(CorePlayer player) {
    return player == CorePlayer::greedy ? "greedy" : "random";
}

}  // namespace

engine::Parsed<CorePlayer> parseCorePlayer(std::string_view text) {
    engine::Parsed<CorePlayer> result;
    if (text == "greedy") {
        result.value = CorePlayer::greedy;
    } else if (text == "random") {
        result.value = CorePlayer::random;
    } else {
        result.error = "expected greedy or random, got " + engine::quoted(text);
    }
    return result;
}

std::string CoreBotSummary::line() const {
    char buffer[320];
    std::snprintf(buffer, sizeof buffer,
                  "games=%d player=%s drops=%lld wall_seconds=%.3f cpu_seconds=%.3f "
                  "games_per_second=%.0f mean_score=%.1f max_score=%d max_value=%d",
                  games, playerName(player), drops, wallSeconds, cpuSeconds,
                  cpuSeconds > 0 ? games / cpuSeconds : 0.0, meanScore, maxScore, maxValue);
    return buffer;
}

CoreBotSummary playCoreGames(std::uint64_t seed, int games, CorePlayer player,
                             CoreGamesRecord* record) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    CoreBotSummary summary;
    summary.player = player;
    rules::Random choices(playerSeed(seed));
    rules::GameState state = rules::newGame(rules::Settings{}, seed, kStartingCoins);
    rules::Events events;
    if (record) {
        *record = {state, {}};
    }
    // The scene's first single die, which the first game's restart replaces.
    play(state, rules::Action::spawn(rules::CompoundType::single), events, record);
    long long totalScore = 0;
    for (int game = 0; game < games; ++game) {
        play(state, rules::Action::restart(), events, record);
        for (int drops = 0; drops < kMaxDropsPerGame && !state.over; ++drops) {
            const Placement placement =
                player == CorePlayer::greedy
                    ? choosePlacement(state.board, state.compound, state.range)
                    : randomPlacement(state, choices);
            for (int turn = 0; turn < placement.turns; ++turn) {
                play(state, rules::Action::turn(), events, record);
            }
            // The values a drop leaves: its dice and what its merges raise (a bomb empties).
            for (int i = 0; i < state.compound.size; ++i) {
                summary.maxValue = std::max(summary.maxValue, state.compound.value(i));
            }
            play(state, rules::Action::drop({placement.column, placement.row}), events, record);
            ++summary.drops;
            for (const rules::Merge& merge : events.cascade.merges) {
                if (!merge.makesBomb) {
                    summary.maxValue = std::max(summary.maxValue, merge.raisedValue);
                }
            }
        }
        totalScore += state.score;
        summary.maxScore = std::max(summary.maxScore, state.score);
        ++summary.games;
    }
    summary.meanScore = summary.games ? static_cast<double>(totalScore) / summary.games : 0.0;
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    summary.cpuSeconds = processCpuSeconds() - cpuStart;
    return summary;
}

int runCoreBot(std::uint64_t seed, int games, CorePlayer player, std::ostream& out,
               std::ostream& err) {
    try {
        out << playCoreGames(seed, games, player).line() << std::endl;
    } catch (const CoreBotError& error) {
        err << "quonterra: bot --core: " << error.what() << "\n";
        return 2;
    }
    // The line is the run's whole result: one that could not be written (a full disk) fails it.
    if (!out) {
        err << "quonterra: bot --core: the summary line could not be written\n";
        return 2;
    }
    return 0;
}

}  // namespace cli
