/*
 * Joins a frame host, an engine and the harness's parts into one game that callers step frame by
 * frame. The constructor chooses the host, lets it amend the engine's configuration, builds the
 * engine and attaches the host to it; the game itself is made only in start(). A start at the
 * splash runs no frame, so awaitFirstGame() then has to step the game until its first game rests.
 * Actions and prints work on whatever scene is active when they are called.
 */
#include "GameDriver.hpp"

#include <engine/app/Engine.hpp>
#include <engine/core/World.hpp>
#include <game/board/GameManager.hpp>
#include <game/scenes/GameSetup.hpp>

#include "GameView.hpp"

namespace cli {

namespace {

engine::EngineConfig configFor(const GameDriver::Options& options, FrameHost& host) {
    engine::EngineConfig config;
    config.seed = options.seed;
    if (options.daily) {
        // Day 1 after the epoch gives 86400, the midnight that opens it. The lambda keeps this
        // number by value, so the clock stands still for the whole run.
        const std::int64_t seconds = rules::daysSinceEpoch(*options.daily) * 86400;
        config.utcSeconds = [seconds] { return seconds; };
    }
    config.dataFolder = options.dataFolder;
    if (!options.dataFolder) {
        config.durability = engine::Durability::Throwaway;
    }
    if (options.assetsFolder) {
        config.assetsFolder = *options.assetsFolder;
    }
    config.language = options.language;
    config.colorScheme = options.colorScheme;
    if (options.renderBackend) {
        config.render = options.renderBackend();
    }
    // Comes last, so that what the host sets replaces what the options chose, the drawing backend
    // included.
    host.equip(config);
    return config;
}

std::unique_ptr<FrameHost> hostFor(const GameDriver::Options& options) {
    if (!options.frameHost) {
        return std::make_unique<HeadlessFrames>();
    }
    std::unique_ptr<FrameHost> host = options.frameHost();
    // The constructor dereferences the host to configure the engine, so a factory that returns
    // null has to be stopped here.
    if (!host) {
        throw StartError("no frame host was made for the game");
    }
    return host;
}

constexpr double kFirstGameTimeout = 60.0;
constexpr const char* kGameScene = "Game";

#ifdef QUONTERRA_CHECK_INVARIANTS
constexpr bool kCheckInvariants = true;
#else
constexpr bool kCheckInvariants = false;
#endif

}  // namespace

// Members are initialized in the order the class declares them, which this list relies on: the
// host must exist before configFor() uses it, and the engine before the parts that take it. The
// checker is built in every build; only the pointer given to the runner depends on
// kCheckInvariants.
GameDriver::GameDriver(Options options)
    : host_(hostFor(options)),
      engine_(std::make_unique<engine::Engine>(configFor(options, *host_))),
      checker_(*engine_),
      runner_(*engine_, *host_, kCheckInvariants ? &checker_ : nullptr),
      pointer_(engine_->input(), runner_),
      actions_(runner_, pointer_),
      screens_(runner_, pointer_),
      ads_(runner_, pointer_),
      services_(runner_, pointer_, engine_->input()),
      setup_(runner_),
      screensPrinter_(*engine_),
      settings_(std::move(options.settings)),
      intro_(options.intro),
      resume_(options.resume),
      daily_(options.daily),
      recordSounds_(options.recordSounds) {
    host_->attach(*engine_);
    // Sounds are recorded (when asked) from the first frame the game scene is up, however it was
    // reached.
    runner_.setAfterFrame([this] {
        // The flag makes this happen once, so a later return to the game scene does not call
        // listen() again.
        if (recordSounds_ && !listening_ && engine_->world().scenes.active().name() == kGameScene) {
            printer_.listen();
            listening_ = true;
        }
    });
}

// Defined here because destroying the GameSetup pointer needs the complete type, which the header
// only declares.
GameDriver::~GameDriver() = default;

void GameDriver::reseed(std::uint64_t seed) {
    engine_->world().reseed(seed);
    if (game::GameManager::instance) {
        game::GameManager::instance->random.reseed(seed);
        game::GameManager::instance->resync();
    }
}

void GameDriver::checkReplay() const {
    if (kCheckInvariants) {
        checker_.checkReplay();
    }
}

void GameDriver::start() {
    if (started_) {
        return;
    }
    try {
        game_ = std::make_unique<game::GameSetup>(*engine_, settings_);
        game_->resumeKeptGame(resume_);
        game_->startDaily(daily_);
        if (intro_) {
            game_->boot(game::GameSetup::StartAt::Splash);
            started_ = true;
            return;
        }
        game_->boot(game::GameSetup::StartAt::Game);
        // gameAtRest() takes absent parts of the game as resting, so one frame is run outright
        // before waiting for rest.
        runner_.frame();
        runner_.runUntilIdle();
    } catch (const DriverError& error) {
        throw StartError(error.what());
    }
    started_ = true;
    firstGameStarted_ = true;
}

void GameDriver::awaitFirstGame() {
    const double deadline = runner_.simulatedSeconds() + kFirstGameTimeout;
    // The deadline counts from the call: asked at 12 s, it gives up at 72 s. The game is tested
    // before the deadline, so one that comes up in the very last frame still counts.
    while (!firstGameStarted_) {
        firstGameStarted_ = engine_->world().scenes.active().name() == kGameScene &&
                            runner_.framesInScene() > 0 && inGameDisplayShown() && gameAtRest();
        if (firstGameStarted_) {
            return;
        }
        if (runner_.simulatedSeconds() >= deadline) {
            throw DriverError("the first game did not start within 60 simulated seconds (scene " +
                              engine_->world().scenes.active().name() + ")");
        }
        runner_.frame();
    }
}

std::string GameDriver::print() {
    const engine::Scene& scene = engine_->world().scenes.active();
    if (scene.name() != kGameScene || runner_.framesInScene() == 0) {
        return screensPrinter_.print();
    }
    // Kept in a variable because the operands of + may be evaluated in either order; this way the
    // state printer always runs first.
    std::string lines = printer_.print();
    return lines + screensPrinter_.print();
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
    // The qualification is needed: a plain waitingDice() would find this member and call itself
    // without end.
    return cli::waitingDice();
}

bool GameDriver::gameOverShown() const {
    return cli::gameOverShown();
}

}  // namespace cli
