/*
 * Records what it is asked to do in its public members; a buffer's id is the count after it is
 * appended, never 0.
 */
#include <engine/audio/null/NullAudioBackend.hpp>

namespace engine {

SoundBufferId NullAudioBackend::createBuffer(std::span<const std::int16_t> samples,
                                             int sampleRate) {
    buffers.push_back({{samples.begin(), samples.end()}, sampleRate});
    return static_cast<SoundBufferId>(buffers.size());
}

void NullAudioBackend::play(SoundBufferId buffer, float volume) {
    ++playCount;
    lastPlay = {buffer, volume};
}

}  // namespace engine
