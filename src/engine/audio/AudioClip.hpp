// A sound: mono 16-bit samples at a sample rate, uploaded to the sound backend on first play.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <engine/audio/AudioBackend.hpp>

namespace engine {

struct AudioClip {
    std::string name;
    std::vector<std::int16_t> samples;
    int sampleRate = 44100;
    SoundBufferId buffer = 0;  // set by the first play

    double length() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace engine
