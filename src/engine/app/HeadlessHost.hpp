// The headless host: runs frames of a fixed 1/60 s with no window, no GL and no audio device,
// for sim, bot, tests and benchmarks.
#pragma once

#include <functional>

namespace engine {

class Engine;

inline constexpr double kHeadlessFrameTime = 1.0 / 60.0;

// Runs frames until `done` holds (tested before each frame) or `maxFrames` ran; returns the
// number of frames run.
long long runHeadless(Engine& engine, const std::function<bool()>& done, long long maxFrames);

}  // namespace engine
