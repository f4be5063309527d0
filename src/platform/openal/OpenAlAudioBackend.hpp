// The sound backend over OpenAL Soft.
#pragma once

#include <memory>

#include <engine/audio/AudioBackend.hpp>

namespace engine {

// Opens the default device. Without one (no sound card) the backend still accepts every call,
// plays nothing, reports available() false and says so once in the log.
std::unique_ptr<AudioBackend> createOpenAlAudioBackend();

}  // namespace engine
