#include "FrameRunner.hpp"

#include <cmath>

#include <engine/app/Engine.hpp>
#include <engine/app/HeadlessHost.hpp>
#include <engine/core/World.hpp>

#include "DriverError.hpp"
#include "FrameHost.hpp"
#include "GameView.hpp"
#include "InvariantChecker.hpp"

namespace cli {

namespace {

constexpr double kIdleTimeout = 60.0;

}  // namespace

FrameRunner::FrameRunner(engine::Engine& engine, FrameHost& host, const InvariantChecker* checker)
    : engine_(&engine), host_(&host), checker_(checker) {}

void FrameRunner::frame() {
    const engine::Scene* before = &engine_->world().scenes.active();
    host_->frame(*engine_);
    ++frames_;
    // A scene that replaces another is built while the other still exists, so the two are never
    // at the same address.
    if (&engine_->world().scenes.active() != before) {
        countedScene_ = nullptr;
        framesInScene_ = 0;
    } else if (before == countedScene_) {
        ++framesInScene_;
    } else {
        countedScene_ = before;
        framesInScene_ = 1;
    }
    if (checker_) {
        checker_->check(frames_);
    }
    if (afterFrame_) {
        afterFrame_();
    }
    // (A due time is met by the frame that reaches it up to rounding.)
    while (!pending_.empty() && simulatedSeconds() >= pending_.front().due - 1e-6) {
        const std::filesystem::path file = std::move(pending_.front().file);
        pending_.erase(pending_.begin());
        host_->capture(*engine_, file);
    }
}

void FrameRunner::capture(const std::filesystem::path& file) {
    if (!host_->draws()) {
        throw DriverError(kNothingDrawn);
    }
    // A set-up (a board, the next dice) changes the game between frames: one more frame draws
    // it.
    frame();
    host_->capture(*engine_, file);
}

void FrameRunner::captureLater(const std::filesystem::path& file, double seconds) {
    if (!host_->draws()) {
        throw DriverError(kNothingDrawn);
    }
    const double due = simulatedSeconds() + seconds;
    // Kept in the order they fall due.
    auto at = pending_.begin();
    while (at != pending_.end() && at->due <= due) {
        ++at;
    }
    pending_.insert(at, {due, file});
}

long long FrameRunner::framesInScene() const {
    return &engine_->world().scenes.active() == countedScene_ ? framesInScene_ : 0;
}

void FrameRunner::runUntilIdle() {
    const double deadline = simulatedSeconds() + kIdleTimeout;
    while (!gameAtRest()) {
        if (simulatedSeconds() >= deadline) {
            throw DriverError("the game did not come to rest within 60 simulated seconds");
        }
        frame();
    }
}

void FrameRunner::runSeconds(double seconds) {
    // Rounds to whole frames: at 1/60 s a frame, 0.5 s makes 30 frames and 0.005 s (0.3 of a
    // frame) makes none.
    const long long count = std::llround(seconds / engine::kHeadlessFrameTime);
    for (long long i = 0; i < count; ++i) {
        frame();
    }
}

double FrameRunner::simulatedSeconds() const {
    return engine_->gameTime();
}

}  // namespace cli
