// Whole games on the rules alone, no scene and no frames: the bot on the rules with each of its
// players, a replay of recorded games, which is the rules' own cost with no player's search, and
// the check of replay files (`quonterra replay`): each game's file read and verified.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <replay/ReplayFile.hpp>
#include <replay/Verify.hpp>

#include <cli/CoreBot.hpp>
#include <cli/ReplayCommand.hpp>
#include <rules/Game.hpp>

namespace {

constexpr int kGamesPerIteration = 100;

void runCoreGames(benchmark::State& state, cli::CorePlayer player) {
    std::uint64_t seed = 1;
    long long games = 0;
    for (auto _ : state) {
        games += cli::playCoreGames(seed++, kGamesPerIteration, player).games;
    }
    state.counters["games_per_second"] =
        benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}

void BM_CoreGamesRandomPlayer(benchmark::State& state) {
    runCoreGames(state, cli::CorePlayer::random);
}
BENCHMARK(BM_CoreGamesRandomPlayer)->Unit(benchmark::kMillisecond);

void BM_CoreGamesGreedyPlayer(benchmark::State& state) {
    runCoreGames(state, cli::CorePlayer::greedy);
}
BENCHMARK(BM_CoreGamesGreedyPlayer)->Unit(benchmark::kMillisecond);

// The recorded games of a player stepped again from their start, every iteration.
void runReplay(benchmark::State& state, cli::CorePlayer player) {
    cli::CoreGamesRecord record;
    const cli::CoreBotSummary played = cli::playCoreGames(7, kGamesPerIteration, player, &record);
    rules::Events events;
    int score = 0;
    for (auto _ : state) {
        rules::GameState game = record.start;
        for (const rules::Action& action : record.actions) {
            rules::step(game, action, events);
        }
        score = game.score;
        benchmark::DoNotOptimize(score);
    }
    if (played.games != kGamesPerIteration) {
        state.SkipWithError("the recorded run played too few games");
    }
    state.counters["games_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kGamesPerIteration, benchmark::Counter::kIsRate);
    state.counters["steps_per_game"] =
        static_cast<double>(record.actions.size()) / kGamesPerIteration;
}

void BM_CoreReplayRandomPlayerGames(benchmark::State& state) {
    runReplay(state, cli::CorePlayer::random);
}
BENCHMARK(BM_CoreReplayRandomPlayerGames)->Unit(benchmark::kMicrosecond);

void BM_CoreReplayGreedyPlayerGames(benchmark::State& state) {
    runReplay(state, cli::CorePlayer::greedy);
}
BENCHMARK(BM_CoreReplayGreedyPlayerGames)->Unit(benchmark::kMicrosecond);

constexpr int kVerifiedGames = 1000;

// The core bot's greedy games as replay files, each read and verified every iteration; with
// `read` false, only verified.
void runVerify(benchmark::State& state, bool read) {
    cli::CoreGamesRecord record;
    cli::playCoreGames(7, kVerifiedGames, cli::CorePlayer::greedy, &record);
    const std::vector<replay::Replay> games = cli::coreGameReplays(record);
    std::vector<std::string> files;
    for (const replay::Replay& game : games) {
        files.push_back(replay::writeReplay(game));
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < games.size(); ++i) {
            const replay::ReplayRead parsed =
                read ? replay::readReplay(files[i]) : replay::ReplayRead{games[i], {}};
            if (!parsed.replay || !replay::verify(*parsed.replay).agrees()) {
                state.SkipWithError("a replay of the bot did not verify");
                return;
            }
        }
    }
    state.counters["games_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(games.size()),
        benchmark::Counter::kIsRate);
}

void BM_ReplayFilesReadAndVerified(benchmark::State& state) {
    runVerify(state, true);
}
BENCHMARK(BM_ReplayFilesReadAndVerified)->Unit(benchmark::kMillisecond);

void BM_ReplaysVerified(benchmark::State& state) {
    runVerify(state, false);
}
BENCHMARK(BM_ReplaysVerified)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
