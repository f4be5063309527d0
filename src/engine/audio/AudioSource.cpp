/*
 * Passes the clip to the context's AudioSystem; without a context or system the play is silently
 * dropped.
 */
#include <engine/audio/AudioSource.hpp>
#include <engine/audio/AudioSystem.hpp>

namespace engine {

void AudioSource::play() {
    if (clip && isActiveAndEnabled()) {
        if (AudioSystem* audio = context() ? AudioSystem::in(*context()) : nullptr) {
            audio->play(*clip, volume);
        }
    }
}

}  // namespace engine
