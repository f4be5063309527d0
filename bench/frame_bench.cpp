// The cost of the game's frames headless: an empty engine's frame beside the game's frame at the
// idle board (the engine's frames alone, without the harness's invariant check), the same with
// the draw list built as a window's backend takes it, one frame on a full board while a cascade
// runs, and the simulated frames per second of the bot (these two through the harness, checks
// included, as `sim` and `bot` run them).
#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include <cli/Bot.hpp>
#include <cli/GameDriver.hpp>
#include <engine/app/Engine.hpp>
#include <engine/app/HeadlessHost.hpp>
#include <engine/render/null/NullRenderBackend.hpp>

namespace {

// 24 full tiles with no group of three; a 1 dropped in the free centre sets off a cascade
// through the centre tile: three 1s make a 2, three 2s a 3, three 3s a 4.
constexpr cli::BoardValues kBoard{{
    {5, 6, 2, 5, 6},
    {6, 7, 2, 7, 5},
    {4, 1, 0, 1, 4},
    {7, 3, 3, 5, 7},
    {5, 4, 7, 6, 4},
}};

// The floor of a frame: an engine with no scene built, the null backends and a throwaway folder.
void BM_EmptyEngineFrame(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state) {
        engine.frame(engine::kHeadlessFrameTime);
    }
    benchmark::DoNotOptimize(engine.gameTime());
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

// Frames of the game at rest on its first board, waiting for the player's drop.
void runIdleBoard(benchmark::State& state, cli::GameDriver::Options options) {
    cli::GameDriver driver(std::move(options));
    driver.start();
    engine::Engine& engine = driver.engine();
    for (auto _ : state) {
        engine.frame(engine::kHeadlessFrameTime);
    }
    if (!driver.idle()) {
        state.SkipWithError("the game did not stay at rest");
    }
}

void BM_HeadlessFrameIdleBoard(benchmark::State& state) {
    runIdleBoard(state, {});
}
BENCHMARK(BM_HeadlessFrameIdleBoard)->Unit(benchmark::kMicrosecond);

// The same with the null backend taking the draw list: collected, sorted and transformed as for
// the window, without the GL calls.
void BM_HeadlessFrameIdleBoardWithDrawList(benchmark::State& state) {
    cli::GameDriver::Options options;
    options.renderBackend = [] {
        auto backend = std::make_unique<engine::NullRenderBackend>();
        backend->recordDrawLists = true;
        return backend;
    };
    runIdleBoard(state, std::move(options));
}
BENCHMARK(BM_HeadlessFrameIdleBoardWithDrawList)->Unit(benchmark::kMicrosecond);

void startCascade(cli::GameDriver& driver) {
    driver.setBoard(kBoard);
    driver.setNext({1});
    driver.beginDrop(2, 2);
}

// Each iteration is one frame of a cascade; the frames' own times are kept so that the median
// frame (most frames move dice; a few also write the stores) is reported beside the mean.
void BM_HeadlessFrameFullBoardDuringCascade(benchmark::State& state) {
    cli::GameDriver driver({});
    driver.start();
    startCascade(driver);
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        if (driver.idle()) {
            state.PauseTiming();
            startCascade(driver);
            state.ResumeTiming();
        }
        const auto begin = std::chrono::steady_clock::now();
        driver.frame();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
    state.counters["p90_us"] = micros.empty() ? 0.0 : micros[micros.size() * 9 / 10];
}
BENCHMARK(BM_HeadlessFrameFullBoardDuringCascade)->Unit(benchmark::kMicrosecond);

void BM_BotGames(benchmark::State& state) {
    cli::GameDriver driver({});
    driver.start();
    long long frames = 0;
    for (auto _ : state) {
        frames += cli::playGames(driver, 1).frames;
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotGames)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
