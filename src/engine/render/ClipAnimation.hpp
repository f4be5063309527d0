// A small stand-in for a skeletal-animation runtime and an interface toolkit's animation
// component: named clips that animate an object (its transform, its sprite's colour, a group's
// alpha) over a time, played once or looped on track 0; `defaultClip` names the clip that play()
// without a name starts, as a panel's opening animation.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <engine/core/Component.hpp>

namespace engine {

class ClipAnimation : public ComponentOf<ClipAnimation> {
  public:
    struct Clip {
        double seconds = 0.5;
        // Applies the clip at progress t (0..1) to the animated object.
        std::function<void(GameObject&, float t)> apply;
    };

    std::map<std::string, Clip, std::less<>> clips;
    std::string defaultClip;

    // Starts the default clip from its beginning.
    void play() { play(defaultClip); }
    // Starts the clip on track 0 from its beginning (an unknown name does nothing).
    void play(std::string_view name, bool loop = false);
    const std::string& playing() const { return current_; }
    bool isPlaying() const { return !current_.empty(); }

    void update() override;

  private:
    std::string current_;
    double elapsed_ = 0;
    bool loop_ = false;
};

}  // namespace engine
