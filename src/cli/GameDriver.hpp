// A headless game and a player at it: the engine with the game booted into its game scene, and
// the harness's parts wired to it, each doing one job: the frame runner, the pointer input, the
// player's actions, the scenario set-up, the state printer and the invariant checker. Scenario
// runs, the bot and the game's tests drive the game through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BoardValues.hpp"
#include "DriverError.hpp"
#include "FrameRunner.hpp"
#include "InvariantChecker.hpp"
#include "PlayerActions.hpp"
#include "PointerInput.hpp"
#include "ScenarioSetup.hpp"
#include "StatePrinter.hpp"

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace game {
class GameSetup;
class GridTile;
}  // namespace game

namespace cli {

class GameDriver {
  public:
    struct Options {
        std::uint64_t seed = 0x5eed;
        std::optional<std::filesystem::path> dataFolder;    // a throwaway folder when empty
        std::optional<std::filesystem::path> assetsFolder;  // the built-in one when empty
    };

    explicit GameDriver(Options options);
    ~GameDriver();

    // Loads the game scene and runs until the first game has started and the game is at rest.
    // Anything that fails on the way is a StartError.
    void start();
    bool started() const { return started_; }
    void reseed(std::uint64_t seed);

    // --- time ---
    void frame() { runner_.frame(); }
    void runUntilIdle() { runner_.runUntilIdle(); }
    void runSeconds(double seconds) { runner_.runSeconds(seconds); }
    bool idle() const;
    long long frames() const { return runner_.frames(); }
    double simulatedSeconds() const { return runner_.simulatedSeconds(); }

    // --- a player's actions (PlayerActions) ---
    void drop(int column, int row, float dx = 0.0f, float dy = 0.0f) {
        actions_.drop(column, row, dx, dy);
    }
    void beginDrop(int column, int row, float dx = 0.0f, float dy = 0.0f) {
        actions_.beginDrop(column, row, dx, dy);
    }
    void tap() { actions_.tap(); }
    // Presses and releases on a button, where the player sees it, and runs until at rest.
    void click(const engine::Button& button);
    void tapTile(int column, int row) { actions_.tapTile(column, row); }
    void hammer(int column, int row) { actions_.hammer(column, row); }
    void trash() { actions_.trash(); }
    void bomb(int row) { actions_.bomb(row); }
    void pause() { actions_.pause(); }
    void resume() { actions_.resume(); }
    void restart() { actions_.restart(); }

    // --- set-up for scenarios (ScenarioSetup) ---
    void setBoard(const BoardValues& values) { setup_.setBoard(values); }
    void setNext(const std::vector<int>& values) { setup_.setNext(values); }
    void setCoins(int coins) { setup_.setCoins(coins); }

    // --- reading ---
    game::GridTile& tile(int column, int row) const;
    std::vector<int> waitingDice() const;
    bool gameOverShown() const;
    // The board and state lines, and the sound effects played since the previous call.
    std::string print() { return printer_.print(); }

    engine::Engine& engine() { return *engine_; }

  private:
    std::unique_ptr<engine::Engine> engine_;
    InvariantChecker checker_;
    FrameRunner runner_;
    PointerInput pointer_;
    PlayerActions actions_;
    ScenarioSetup setup_;
    StatePrinter printer_;
    std::unique_ptr<game::GameSetup> game_;
    bool started_ = false;
};

}  // namespace cli
