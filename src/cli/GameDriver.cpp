#include "GameDriver.hpp"

#include <engine/app/Engine.hpp>
#include <engine/core/World.hpp>
#include <game/scenes/GameSetup.hpp>

#include "GameView.hpp"

namespace cli {

namespace {

engine::EngineConfig configFor(const GameDriver::Options& options) {
    engine::EngineConfig config;
    config.seed = options.seed;
    config.dataFolder = options.dataFolder;
    if (!options.dataFolder) {
        config.durability = engine::Durability::Throwaway;
    }
    if (options.assetsFolder) {
        config.assetsFolder = *options.assetsFolder;
    }
    return config;
}

#ifdef QUONTERRA_CHECK_INVARIANTS
constexpr bool kCheckInvariants = true;
#else
constexpr bool kCheckInvariants = false;
#endif

}  // namespace

GameDriver::GameDriver(Options options)
    : engine_(std::make_unique<engine::Engine>(configFor(options))),
      checker_(*engine_),
      runner_(*engine_, kCheckInvariants ? &checker_ : nullptr),
      pointer_(engine_->input(), runner_),
      actions_(runner_, pointer_),
      setup_(runner_) {}

GameDriver::~GameDriver() = default;

void GameDriver::reseed(std::uint64_t seed) {
    engine_->world().random.reseed(seed);
}

void GameDriver::start() {
    if (started_) {
        return;
    }
    try {
        game_ = std::make_unique<game::GameSetup>(*engine_);
        game_->boot();
        runner_.frame();
        printer_.listen();
        runner_.runUntilIdle();
    } catch (const DriverError& error) {
        throw StartError(error.what());
    }
    started_ = true;
}

bool GameDriver::idle() const {
    return gameAtRest();
}

void GameDriver::click(const engine::Button& button) {
    pointer_.click(button);
    runner_.runUntilIdle();
}

game::GridTile& GameDriver::tile(int column, int row) const {
    return boardTile(column, row);
}

std::vector<int> GameDriver::waitingDice() const {
    return cli::waitingDice();
}

bool GameDriver::gameOverShown() const {
    return cli::gameOverShown();
}

}  // namespace cli
