/*
 * Uploads a clip's samples on first play, then plays them by buffer id.
 */
#include <algorithm>

#include <engine/audio/AudioSystem.hpp>

namespace engine {

AudioSystem::AudioSystem(AudioBackend& backend) : backend_(&backend) {
    backend_->setMasterVolume(volume_);
}

void AudioSystem::play(AudioClip& clip, float volume) {
    if (clip.ready().empty()) {
        return;
    }
    if (clip.buffer == 0) {
        // The id stays in the clip, so later plays skip the upload and do not pick up changed
        // samples.
        clip.buffer = backend_->createBuffer(clip.samples, clip.sampleRate);
    }
    backend_->play(clip.buffer, std::clamp(volume, 0.0f, 1.0f));
}

void AudioSystem::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMasterVolume(volume_);
}

}  // namespace engine
