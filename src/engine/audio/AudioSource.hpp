// An audio player on an object: plays its clip once per play() at its volume. Games copy a
// template player per sound so that sounds overlap freely.
#pragma once

#include <engine/audio/AudioClip.hpp>
#include <engine/core/Component.hpp>

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
  public:
    AudioClipRef clip;
    float volume = 1.0f;

    void play();
};

}  // namespace engine
