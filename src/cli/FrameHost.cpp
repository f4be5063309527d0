/*
 * Advances the engine by one fixed step per frame, refuses every capture, and sets a screen size
 * before the frames only if one was given.
 */
#include "FrameHost.hpp"

#include <engine/app/Engine.hpp>
#include <engine/app/HeadlessHost.hpp>

#include "DriverError.hpp"

namespace cli {

void HeadlessFrames::attach(engine::Engine& engine) {
    if (screen_) {
        engine.setScreenSize(screen_->first, screen_->second);
    }
}

void HeadlessFrames::frame(engine::Engine& engine) {
    engine.frame(engine::kHeadlessFrameTime);
}

void HeadlessFrames::capture(engine::Engine&, const std::filesystem::path&) {
    throw DriverError(kNothingDrawn);
}

}  // namespace cli
