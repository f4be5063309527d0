// A sound: mono 16-bit samples at a sample rate, uploaded to the sound backend on first play. A
// clip may be made on demand: its samples are made at its first play (or ready()), so that a
// program does not make at start-up sounds it may never play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <engine/audio/AudioBackend.hpp>

namespace engine {

struct AudioClip;
using AudioClipRef = std::shared_ptr<AudioClip>;

struct AudioClip {
    std::string name;
    std::vector<std::int16_t> samples;  // empty until made, for a clip made on demand
    int sampleRate = 44100;
    SoundBufferId buffer = 0;  // set by the first play

    // A clip whose samples `make` returns when they are first needed; `frames` is how many it
    // makes, so that the length is known before.
    static AudioClipRef onDemand(std::string name, int sampleRate, std::size_t frames,
                                 std::function<std::vector<std::int16_t>()> make);

    // The samples, made now if the clip is made on demand and they are not made yet.
    const std::vector<std::int16_t>& ready();
    bool made() const { return !make_; }

    double length() const {
        const std::size_t count = make_ ? frames_ : samples.size();
        return sampleRate > 0 ? static_cast<double>(count) / sampleRate : 0.0;
    }

  private:
    std::function<std::vector<std::int16_t>()> make_;  // set until the samples are made
    std::size_t frames_ = 0;
};

}  // namespace engine
