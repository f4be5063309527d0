/*
 * Plays at most one named clip at a time: play() applies its start state at once, then each
 * update() adds the frame time and applies the new progress.
 */
#include <algorithm>

#include <engine/core/GameObject.hpp>
#include <engine/core/World.hpp>
#include <engine/render/ClipAnimation.hpp>

namespace engine {

void ClipAnimation::play(std::string_view name, bool loop) {
    const auto it = clips.find(name);
    if (it == clips.end()) {
        return;
    }
    current_ = it->first;
    elapsed_ = 0;
    loop_ = loop;
    it->second.apply(gameObject(), 0.0f);
}

void ClipAnimation::update() {
    if (current_.empty()) {
        return;
    }
    const Clip& clip = clips.at(current_);
    elapsed_ += World::current().time.deltaTime;
    if (clip.seconds <= 0 || elapsed_ >= clip.seconds) {
        if (loop_ && clip.seconds > 0) {
            // Only whole rounds are taken off: 1.3 s into a 0.5 s clip is two rounds, leaving 0.3
            // s.
            elapsed_ -= clip.seconds * static_cast<int>(elapsed_ / clip.seconds);
        } else {
            clip.apply(gameObject(), 1.0f);
            current_.clear();
            return;
        }
    }
    clip.apply(gameObject(), static_cast<float>(std::clamp(elapsed_ / clip.seconds, 0.0, 1.0)));
}

}  // namespace engine
