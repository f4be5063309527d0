// Game time as components read it: the length of this frame, the time since start, the frame
// count, and the frame rate the game asked for.
#pragma once

namespace engine {

struct Time {
    double deltaTime = 0;  // seconds this frame took
    double time = 0;       // seconds of game time since start, this frame included
    long long frameCount = 0;
    int targetFrameRate = 60;
};

}  // namespace engine
