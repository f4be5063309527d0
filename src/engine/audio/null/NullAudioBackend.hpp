// An audio backend without a device: it keeps the buffers created, and counts the playbacks and
// keeps the latest one, so that headless runs stay silent, tests can read what was played, and a
// long headless run (the bot's thousands of games) does not grow with the sounds it plays.
#pragma once

#include <cstddef>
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

    // One per clip, uploaded once at its first play.
    std::vector<Buffer> buffers;
    std::size_t playCount = 0;
    Play lastPlay;  // meaningful once playCount > 0
    float masterVolume = 1.0f;
};

}  // namespace engine
