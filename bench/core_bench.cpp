// Whole games on the rules alone, no scene and no frames: the bot on the rules with each of its
// players, and a replay of recorded games, which is the rules' own cost with no player's search.
#include <benchmark/benchmark.h>

#include <cli/CoreBot.hpp>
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

}  // namespace

BENCHMARK_MAIN();
