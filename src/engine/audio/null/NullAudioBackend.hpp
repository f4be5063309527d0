// An audio backend without a device: it records the buffers created and every playback, so that
// headless runs stay silent and tests can read which sounds were played.
#pragma once

#include <cstdint>
#include <vector>

#include <engine/audio/AudioBackend.hpp>

namespace engine {

class NullAudioBackend final : public AudioBackend {
  public:
    struct Buffer {
        std::vector<std::int16_t> samples;
        int sampleRate = 0;
    };
    struct Play {
        SoundBufferId buffer = 0;
        float volume = 0;
    };

    bool available() const override { return false; }
    // The id of a buffer is its index in `buffers` plus one.
    SoundBufferId createBuffer(std::span<const std::int16_t> samples, int sampleRate) override;
    void play(SoundBufferId buffer, float volume) override;
    void setMasterVolume(float volume) override { masterVolume = volume; }

    std::vector<Buffer> buffers;
    std::vector<Play> plays;
    float masterVolume = 1.0f;
};

}  // namespace engine
