// The contract between the engine's audio players and a sound backend (OpenAL or null).
// A backend without a device stays usable: it accepts every call and plays nothing.
#pragma once

#include <cstdint>
#include <span>

namespace engine {

// 0 is "no buffer".
using SoundBufferId = std::uint32_t;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Whether sound really reaches a device.
    virtual bool available() const = 0;
    // Mono 16-bit samples.
    virtual SoundBufferId createBuffer(std::span<const std::int16_t> samples, int sampleRate) = 0;
    // Starts a one-shot playback of the buffer at the given volume (0..1); voices mix freely.
    virtual void play(SoundBufferId buffer, float volume) = 0;
    virtual void setMasterVolume(float volume) = 0;
};

}  // namespace engine
