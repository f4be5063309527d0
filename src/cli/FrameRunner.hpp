// Runs the engine's frames for a driven game: one fixed 1/60 s frame at a time, a number of
// simulated seconds, or until the game is at rest, in the frame host it is given (headless, or a
// window). In checking builds every frame is followed by the invariant check.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace cli {

class FrameHost;
class InvariantChecker;

class FrameRunner {
  public:
    // `checker` may be null: no checks.
    FrameRunner(engine::Engine& engine, FrameHost& host, const InvariantChecker* checker);

    void frame();
    // Runs one frame and saves what it drew as a PNG (a DriverError headless).
    void capture(const std::filesystem::path& file);
    // The same capture, `seconds` of game time from now, after the first frame that reaches
    // that time, whatever runs then; a DriverError now when nothing is drawn.
    void captureLater(const std::filesystem::path& file, double seconds);
    // Captures asked for later and not yet taken.
    bool capturesPending() const { return !pending_.empty(); }
    // Runs frames until the game is at rest; a DriverError after 60 simulated seconds.
    void runUntilIdle();
    void runSeconds(double seconds);

    long long frames() const { return frames_; }
    double simulatedSeconds() const;
    // Whole frames the active scene has run: 0 until the first frame that began in it ends,
    // also for a scene loaded between frames.
    long long framesInScene() const;

    // Called after every frame (and its check), e.g. to notice a scene that has just come up.
    void setAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

  private:
    engine::Engine* engine_;
    FrameHost* host_;
    const InvariantChecker* checker_;
    long long frames_ = 0;
    const engine::Scene* countedScene_ = nullptr;  // compared only, never followed
    long long framesInScene_ = 0;
    std::function<void()> afterFrame_;
    struct PendingCapture {
        double due;  // game time
        std::filesystem::path file;
    };
    std::vector<PendingCapture> pending_;
};

}  // namespace cli
