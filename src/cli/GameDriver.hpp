// Runs the game headless and drives it the way a player does, through real pointer input: the
// shared machinery of scenario runs, the bot and the game's end-to-end tests. Also sets up
// positions for scenarios (the board, the waiting compound) and reads the state back.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Engine;
class Button;
}  // namespace engine

namespace game {
class GameSetup;
class GridTile;
}  // namespace game

namespace cli {

// A scenario step that cannot be carried out, or a broken invariant.
class DriverError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using BoardValues = std::array<std::array<int, 5>, 5>;  // [row][column], 0 = empty

class GameDriver {
  public:
    struct Options {
        std::uint64_t seed = 0x5eed;
        std::optional<std::filesystem::path> dataFolder;  // a throwaway folder when empty
    };

    explicit GameDriver(Options options);
    ~GameDriver();

    // Loads the game scene and runs until the first game has started and the game is idle.
    void start();
    bool started() const { return started_; }
    void reseed(std::uint64_t seed);

    // --- time ---
    void frame();
    // Runs frames until the game is idle; fails after 60 simulated seconds.
    void runUntilIdle();
    void runSeconds(double seconds);
    // No drop, merge, turn, flight or popup slide under way.
    bool idle() const;
    long long frames() const { return frames_; }
    double simulatedSeconds() const;

    // --- a player's actions ---
    // Drags the compound so that its first die rests (dx, dy) world units from the centre of
    // tile (column, row), and releases it there.
    void drop(int column, int row, float dx = 0.0f, float dy = 0.0f);
    // The same drag and release, returning as soon as the pointer is released (the drop and
    // its cascade are then under way).
    void beginDrop(int column, int row, float dx = 0.0f, float dy = 0.0f);
    // Presses and releases on the compound where it rests.
    void tap();
    // Presses and releases on a button, where the player sees it.
    void click(const engine::Button& button);
    // Presses and releases on the centre of a tile.
    void tapTile(int column, int row);
    // The hammer button, then the tile whose die it should remove.
    void hammer(int column, int row);
    // The trash button.
    void trash();
    // Drags the bomb over row `row` (at the board's middle column) and releases it there.
    void bomb(int row);
    // The pause button; the pause window's resume.
    void pause();
    void resume();
    // A new game: the game-over popup's restart on a finished game, else pause and the pause
    // window's restart.
    void restart();
    // Sets the coins (stored, as any change of coins is).
    void setCoins(int coins);

    // --- set-up for scenarios ---
    void setBoard(const BoardValues& values);
    // Replaces the waiting compound by one die or a pair (left first).
    void setNext(const std::vector<int>& values);

    // --- reading ---
    game::GridTile& tile(int column, int row) const;
    // Values of the dice waiting in the compound, left first.
    std::vector<int> waitingDice() const;
    bool gameOverShown() const;
    // The board and state lines, and the sound effects played since the previous call.
    std::string print();

    engine::Engine& engine() { return *engine_; }

  private:
    void checkInvariants() const;
    glm::vec2 compoundStartPixel() const;
    // Presses at `grab`, drags so that what is dragged (which rises `lift` pixels above the
    // pointer once it leaves its start) ends at `target`, and releases there.
    void dragAndRelease(glm::vec2 grab, glm::vec2 target, float lift,
                        const std::function<float()>& currentLift);

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<game::GameSetup> setup_;
    std::vector<int> sounds_;
    long long frames_ = 0;
    bool started_ = false;
};

}  // namespace cli
