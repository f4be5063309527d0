// A driven game and a player at it: the engine with the game booted into its game scene, and
// the harness's parts wired to it, each doing one job: the frame runner, the pointer input, the
// player's actions on the board and on the screens, the scenario set-up, the state and screens
// printers and the invariant checker. Scenario runs (headless, or in a window through its frame
// host), the bot and the game's tests drive the game through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <engine/platform/ColorScheme.hpp>
#include <game/scenes/GameSettings.hpp>
#include <rules/Daily.hpp>

#include "AdActions.hpp"
#include "BoardValues.hpp"
#include "DriverError.hpp"
#include "FrameHost.hpp"
#include "FrameRunner.hpp"
#include "InvariantChecker.hpp"
#include "PlayerActions.hpp"
#include "PointerInput.hpp"
#include "ScenarioSetup.hpp"
#include "ScreenActions.hpp"
#include "ScreensPrinter.hpp"
#include "ServiceActions.hpp"
#include "StatePrinter.hpp"

namespace engine {
class Button;
class Engine;
class RenderBackend;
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
        game::GameSettings settings;
        std::optional<std::string> language;  // the device language; the locale's when empty
        // The look the game is drawn in: light headless; a script in the window takes --theme.
        engine::ColorScheme colorScheme = engine::ColorScheme::light;
        // Boots at the splash, so that the whole start-up chain runs, as the frames come.
        bool intro = false;
        // The first game resumes the one kept in the data folder, if it holds one.
        bool resume = false;
        // The first game is this date's daily game, started over the normal first game; the
        // calendar clock then stands at the start of that day.
        std::optional<rules::Date> daily;
        // Keeps the sound effects played for print(); a run that never prints (the bot) turns it
        // off, so that its memory does not grow with the sounds of its games.
        bool recordSounds = true;
        // Makes the drawing backend; the null one (no pixels) when empty.
        std::function<std::unique_ptr<engine::RenderBackend>()> renderBackend;
        // Makes the host the frames run in (whose backends replace the above); headless when
        // empty.
        std::function<std::unique_ptr<FrameHost>()> frameHost;
    };

    explicit GameDriver(Options options);
    ~GameDriver();

    // Loads the game scene and runs until the first game has started and the game is at rest;
    // with `intro`, only boots at the splash and runs no frame. Anything that fails on the way is
    // a StartError.
    void start();
    bool started() const { return started_; }
    // Starts the game's random stream and the presentation's again from `seed`.
    void reseed(std::uint64_t seed);
    // Runs frames until the first game has started: the game scene runs, its display is on
    // screen and the game is at rest (at once after a start without intro). A DriverError when
    // that takes over 60 simulated seconds.
    void awaitFirstGame();

    // --- time ---
    void frame() { runner_.frame(); }
    void runUntilIdle() { runner_.runUntilIdle(); }
    void runSeconds(double seconds) { runner_.runSeconds(seconds); }
    bool idle() const;
    // In checking builds: the game played so far, played again on the rules alone, is the same
    // game (a DriverError when not).
    void checkReplay() const;
    long long frames() const { return runner_.frames(); }
    double simulatedSeconds() const { return runner_.simulatedSeconds(); }

    // --- a player's actions (PlayerActions) ---
    void drop(int column, int row, float dx = 0.0f, float dy = 0.0f) {
        actions_.drop(column, row, dx, dy);
    }
    void beginDrop(int column, int row, float dx = 0.0f, float dy = 0.0f) {
        actions_.beginDrop(column, row, dx, dy);
    }
    void holdDrop(int column, int row, float dx = 0.0f, float dy = 0.0f) {
        actions_.holdDrop(column, row, dx, dy);
    }
    void release() { actions_.release(); }
    // A drag held by holdDrop and not yet released.
    bool holding() const { return actions_.holding(); }
    void tap() { actions_.tap(); }
    // Presses and releases on a button, where the player sees it, and runs until at rest.
    void click(const engine::Button& button);
    void tapTile(int column, int row) { actions_.tapTile(column, row); }
    void hammer(int column, int row) { actions_.hammer(column, row); }
    void pressHammer() { actions_.pressHammer(); }
    void trash() { actions_.trash(); }
    void bomb(int row) { actions_.bomb(row); }
    void pause() { actions_.pause(); }
    void resume() { actions_.resume(); }
    void restart() { actions_.restart(); }

    // --- a player's presses on the screens (ScreenActions) ---
    void openSettings() { screens_.openSettings(); }
    void closeSettings() { screens_.closeSettings(); }
    void pressMasterSwitch() { screens_.pressMasterSwitch(); }
    void link(ScreenActions::Link which) { screens_.link(which); }
    void openStore() { screens_.openStore(); }
    void closeStore() { screens_.closeStore(); }
    void slide(ScreenActions::Swipe way) { screens_.slide(way); }
    void pressEffectsSwitch() { screens_.pressEffectsSwitch(); }

    // --- a player's presses on the ads (AdActions) ---
    void reward() { ads_.reward(); }
    void watchAd() { ads_.watch(); }
    void closeAd() { ads_.close(); }
    // --- the platform services (ServiceActions) ---
    void share() { services_.share(); }
    void daily() { services_.daily(); }
    void key(engine::Key key) { services_.key(key); }
    void back() { services_.back(); }

    // --- set-up for scenarios (ScenarioSetup) ---
    void setBoard(const BoardValues& values) { setup_.setBoard(values); }
    void setNext(const std::vector<int>& values) { setup_.setNext(values); }
    void setCoins(int coins) { setup_.setCoins(coins); }

    // Runs one frame and saves what it drew as a PNG: in a window; headless, a DriverError.
    void capture(const std::filesystem::path& file) { runner_.capture(file); }
    // The same, `seconds` of game time from now, during whatever runs then (FrameRunner).
    void captureLater(const std::filesystem::path& file, double seconds) {
        runner_.captureLater(file, seconds);
    }
    bool capturesPending() const { return runner_.capturesPending(); }

    // --- reading ---
    game::GridTile& tile(int column, int row) const;
    std::vector<int> waitingDice() const;
    bool gameOverShown() const;
    // The board and state lines, the sound effects played since the previous call, the screens
    // line and the links handed to the host since the previous call; while the game scene does
    // not run yet (a start-up screen is up), only the screens line (see ScreensPrinter).
    std::string print();

    engine::Engine& engine() { return *engine_; }

  private:
    std::unique_ptr<FrameHost> host_;  // outlives the engine, which may draw in its window
    std::unique_ptr<engine::Engine> engine_;
    InvariantChecker checker_;
    FrameRunner runner_;
    PointerInput pointer_;
    PlayerActions actions_;
    ScreenActions screens_;
    AdActions ads_;
    ServiceActions services_;
    ScenarioSetup setup_;
    StatePrinter printer_;
    ScreensPrinter screensPrinter_;
    game::GameSettings settings_;
    std::unique_ptr<game::GameSetup> game_;
    bool intro_;
    bool resume_;
    std::optional<rules::Date> daily_;
    bool recordSounds_;
    bool started_ = false;
    bool listening_ = false;
    bool firstGameStarted_ = false;
};

}  // namespace cli
