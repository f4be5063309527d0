/*
 * Plays mono 16-bit samples through OpenAL on the default device, with up to 16 one-shot voices at
 * a time. The constructor opens the device, the context and the sources in that order; a failure
 * at any step leaves context_ null, which the public calls test before they touch OpenAL.
 * createBuffer() uploads samples and returns an id, which play() turns back into an OpenAL buffer
 * and attaches to the source pickSource() chooses.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include <engine/audio/openal/OpenAlAudioBackend.hpp>
#include <engine/core/Log.hpp>

namespace engine {

namespace {

// One-shot voices play on a fixed pool of sources. A new voice takes the next idle source after
// the last one used, round-robin; when all are busy it replaces the one started longest ago.
class OpenAlAudioBackend final : public AudioBackend {
  public:
    OpenAlAudioBackend() {
        device_ = alcOpenDevice(nullptr);
        if (!device_) {
            log::info("no audio device; running silent");
            return;
        }
        context_ = alcCreateContext(device_, nullptr);
        if (!context_ || !alcMakeContextCurrent(context_)) {
            log::info("no audio device; running silent");
            closeDevice();
            return;
        }
        // OpenAL keeps an error until it is read, so clear it first: the check below then sees
        // only the failure of alGenSources.
        alGetError();
        alGenSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        if (alGetError() != AL_NO_ERROR) {
            log::warning("cannot create audio sources; running silent");
            closeDevice();
        }
    }

    ~OpenAlAudioBackend() override {
        // Without a context the constructor has either opened no device or already closed it.
        if (!context_) {
            return;
        }
        for (ALuint source : sources_) {
            alSourceStop(source);
        }
        // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
        // source.
        alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        for (ALuint buffer : buffers_) {
            if (buffer != 0) {
                alDeleteBuffers(1, &buffer);
            }
        }
        closeDevice();
    }

    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    bool available() const override { return context_ != nullptr; }

    // Ids are handed out in silence too, so callers behave the same with or without a device.
    SoundBufferId createBuffer(std::span<const std::int16_t> samples, int sampleRate) override {
        ALuint buffer = 0;
        if (context_ && !samples.empty() && sampleRate > 0) {
            alGetError();
            alGenBuffers(1, &buffer);
            alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                         static_cast<ALsizei>(samples.size_bytes()), sampleRate);
            if (alGetError() != AL_NO_ERROR) {
                log::warning("cannot create a sound buffer");
                alDeleteBuffers(1, &buffer);
                buffer = 0;
            }
        }
        // A failed or silent upload still takes a slot, as 0, so that id - 1 stays the index of
        // every buffer; play() skips such slots.
        buffers_.push_back(buffer);
        return static_cast<SoundBufferId>(buffers_.size());
    }

    void play(SoundBufferId id, float volume) override {
        if (!context_ || id == 0 || id > buffers_.size() || buffers_[id - 1] == 0) {
            return;
        }
        const std::size_t index = pickSource();
        started_[index] = ++plays_;
        const ALuint source = sources_[index];
        // OpenAL rejects a new AL_BUFFER on a playing source, so a replaced voice must stop first.
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_[id - 1]));
        alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
        alSourcePlay(source);
    }

    void setMasterVolume(float volume) override {
        if (context_) {
            alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
        }
    }

  private:
    std::size_t pickSource() {
        // The last step comes back to last_ itself: with last_ = 3 the candidates run 4 to 15,
        // then 0 to 3.
        for (std::size_t step = 1; step <= sources_.size(); ++step) {
            const std::size_t candidate = (last_ + step) % sources_.size();
            ALint state = AL_STOPPED;
            alGetSourcei(sources_[candidate], AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) {
                return last_ = candidate;
            }
        }
        // plays_ only grows, so the smallest entry marks the source started longest ago.
        const auto oldest = std::min_element(started_.begin(), started_.end());
        return last_ = static_cast<std::size_t>(oldest - started_.begin());
    }

    void closeDevice() {
        // A context must not be current when it is destroyed, and the device closes only after its
        // context is gone.
        alcMakeContextCurrent(nullptr);
        if (context_) {
            alcDestroyContext(context_);
            context_ = nullptr;
        }
        alcCloseDevice(device_);
        device_ = nullptr;
    }

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::array<ALuint, 16> sources_{};
    std::array<std::uint64_t, 16> started_{};  // the play count when each source last started
    std::uint64_t plays_ = 0;
    // Starts at 15, so the first search begins at (15 + 1) % 16 = 0.
    std::size_t last_ = sources_.size() - 1;
    std::vector<ALuint> buffers_;  // index = id - 1; 0 where the buffer could not be made
};

}  // namespace

std::unique_ptr<AudioBackend> createOpenAlAudioBackend() {
    return std::make_unique<OpenAlAudioBackend>();
}

}  // namespace engine
