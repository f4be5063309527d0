// Sound for components: plays clips through the backend and keeps the global volume, which
// scales every sound of the program (0 silences everything).
#pragma once

#include <engine/audio/AudioBackend.hpp>
#include <engine/audio/AudioClip.hpp>
#include <engine/core/Current.hpp>

namespace engine {

class AudioSystem : public Current<AudioSystem> {
  public:
    explicit AudioSystem(AudioBackend& backend);

    void play(AudioClip& clip, float volume);

    float volume() const { return volume_; }
    void setVolume(float volume);
    AudioBackend& backend() { return *backend_; }

  private:
    AudioBackend* backend_;
    float volume_ = 1.0f;
};

}  // namespace engine
