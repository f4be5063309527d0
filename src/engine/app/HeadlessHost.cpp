/*
 * Runs engine frames back to back until a condition or cap stops it.
 */
#include <engine/app/Engine.hpp>
#include <engine/app/HeadlessHost.hpp>

namespace engine {

long long runHeadless(Engine& engine, const std::function<bool()>& done, long long maxFrames) {
    long long frames = 0;
    // Checked before each frame, so zero may run.
    while (frames < maxFrames && !(done && done())) {
        engine.frame(kHeadlessFrameTime);
        ++frames;
    }
    return frames;
}

}  // namespace engine
