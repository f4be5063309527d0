// Runs the engine's frames for a headless game: one fixed 1/60 s frame at a time, a number of
// simulated seconds, or until the game is at rest. In checking builds every frame is followed
// by the invariant check.
#pragma once

namespace engine {
class Engine;
}

namespace cli {

class InvariantChecker;

class FrameRunner {
  public:
    // `checker` may be null: no checks.
    FrameRunner(engine::Engine& engine, const InvariantChecker* checker);

    void frame();
    // Runs frames until the game is at rest; a DriverError after 60 simulated seconds.
    void runUntilIdle();
    void runSeconds(double seconds);

    long long frames() const { return frames_; }
    double simulatedSeconds() const;

  private:
    engine::Engine* engine_;
    const InvariantChecker* checker_;
    long long frames_ = 0;
};

}  // namespace cli
