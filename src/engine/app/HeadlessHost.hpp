// The headless host's clock: runs without a window, GL or an audio device advance by a fixed
// 1/60 s per frame, so that the same seed and input give the same game on every machine.
#pragma once

namespace engine {

inline constexpr double kHeadlessFrameTime = 1.0 / 60.0;

}  // namespace engine
