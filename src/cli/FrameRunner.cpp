#include "FrameRunner.hpp"

#include <cmath>

#include <engine/app/Engine.hpp>
#include <engine/app/HeadlessHost.hpp>

#include "DriverError.hpp"
#include "GameView.hpp"
#include "InvariantChecker.hpp"

namespace cli {

namespace {

constexpr double kIdleTimeout = 60.0;

}  // namespace

FrameRunner::FrameRunner(engine::Engine& engine, const InvariantChecker* checker)
    : engine_(&engine), checker_(checker) {}

void FrameRunner::frame() {
    engine_->frame(engine::kHeadlessFrameTime);
    ++frames_;
    if (checker_) {
        checker_->check(frames_);
    }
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
    const long long count = std::llround(seconds / engine::kHeadlessFrameTime);
    for (long long i = 0; i < count; ++i) {
        frame();
    }
}

double FrameRunner::simulatedSeconds() const {
    return engine_->gameTime();
}

}  // namespace cli
