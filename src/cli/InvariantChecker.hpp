// The game's invariants, checked after every frame of a headless run in checking builds: the
// value range stays within its bounds, coins never go negative, the scene does not fill up with
// objects, and at rest every tile's value is shown by the die on it and the scene shows the game
// the rules played.
#pragma once

namespace engine {
class Engine;
}

namespace cli {

class InvariantChecker {
  public:
    explicit InvariantChecker(engine::Engine& engine) : engine_(&engine) {}

    // Throws a DriverError naming the frame and what is broken. Checks nothing before the game
    // scene's board exists.
    void check(long long frame) const;
    // Plays the game's log again on the rules alone and throws a DriverError when they reach
    // another game than the one the scene played.
    void checkReplay() const;

  private:
    engine::Engine* engine_;
};

}  // namespace cli
