#include "FrameHost.hpp"

#include <engine/app/Engine.hpp>
#include <engine/app/HeadlessHost.hpp>

#include "DriverError.hpp"

namespace cli {

void HeadlessFrames::frame(engine::Engine& engine) {
    engine.frame(engine::kHeadlessFrameTime);
}

void HeadlessFrames::capture(engine::Engine&, const std::filesystem::path&) {
    throw DriverError(
        "capture needs the window, as nothing is drawn headless: run the script with "
        "'quonterra play --script'");
}

}  // namespace cli
