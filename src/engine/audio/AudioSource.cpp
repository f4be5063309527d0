#include <engine/audio/AudioSource.hpp>
#include <engine/audio/AudioSystem.hpp>

namespace engine {

void AudioSource::play() {
    if (clip && isActiveAndEnabled()) {
        AudioSystem::current().play(*clip, volume);
    }
}

}  // namespace engine
