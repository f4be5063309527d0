#include <algorithm>
#include <array>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include <engine/core/Log.hpp>
#include <platform/openal/OpenAlAudioBackend.hpp>

namespace engine {

namespace {

// One-shot voices play on a fixed pool of sources. A new voice takes the next idle source after
// the last one used, round-robin; when all are busy it replaces the one started longest ago.
//
// Opening the device takes several milliseconds, so it runs on a worker thread from the
// backend's creation, beside the window's and the art's making; the first call that needs the
// device waits for it (by then long done). The volume set before is applied once it is open.
class OpenAlAudioBackend final : public AudioBackend {
  public:
    OpenAlAudioBackend() {
        try {
            opening_ = std::thread([this] { open(); });
        } catch (const std::system_error&) {
            open();
            if (problem_) {
                log::write(problemLevel_, problem_);
            }
        }
    }

    ~OpenAlAudioBackend() override {
        ready();
        if (!context_) {
            return;
        }
        for (ALuint source : sources_) {
            alSourceStop(source);
        }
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

    bool available() const override {
        ready();
        return context_ != nullptr;
    }

    // Ids are handed out in silence too, so callers behave the same with or without a device.
    SoundBufferId createBuffer(std::span<const std::int16_t> samples, int sampleRate) override {
        ready();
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
        buffers_.push_back(buffer);
        return static_cast<SoundBufferId>(buffers_.size());
    }

    void play(SoundBufferId id, float volume) override {
        ready();
        if (!context_ || id == 0 || id > buffers_.size() || buffers_[id - 1] == 0) {
            return;
        }
        const std::size_t index = pickSource();
        started_[index] = ++plays_;
        const ALuint source = sources_[index];
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_[id - 1]));
        alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
        alSourcePlay(source);
    }

    void setMasterVolume(float volume) override {
        masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
        if (!opening_.joinable() && context_) {
            alListenerf(AL_GAIN, masterVolume_);
        }
    }

  private:
    // Runs on the worker: the device, its context and the pool of sources.
    void open() {
        device_ = alcOpenDevice(nullptr);
        if (!device_) {
            problem_ = "no audio device; running silent";
            return;
        }
        context_ = alcCreateContext(device_, nullptr);
        if (!context_ || !alcMakeContextCurrent(context_)) {
            problem_ = "no audio device; running silent";
            closeDevice();
            return;
        }
        alGetError();
        alGenSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        if (alGetError() != AL_NO_ERROR) {
            problem_ = "cannot create audio sources; running silent";
            problemLevel_ = log::Level::Warning;
            closeDevice();
        }
    }

    // Waits for the device to be open, once; then says what went wrong, or applies the volume
    // set meanwhile. The worker leaves the log to this thread.
    void ready() const {
        if (opening_.joinable()) {
            opening_.join();
            if (problem_) {
                log::write(problemLevel_, problem_);
            } else {
                alListenerf(AL_GAIN, masterVolume_);
            }
        }
    }

    std::size_t pickSource() {
        for (std::size_t step = 1; step <= sources_.size(); ++step) {
            const std::size_t candidate = (last_ + step) % sources_.size();
            ALint state = AL_STOPPED;
            alGetSourcei(sources_[candidate], AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) {
                return last_ = candidate;
            }
        }
        const auto oldest = std::min_element(started_.begin(), started_.end());
        return last_ = static_cast<std::size_t>(oldest - started_.begin());
    }

    void closeDevice() {
        alcMakeContextCurrent(nullptr);
        if (context_) {
            alcDestroyContext(context_);
            context_ = nullptr;
        }
        alcCloseDevice(device_);
        device_ = nullptr;
    }

    mutable std::thread opening_;
    const char* problem_ = nullptr;  // why the device could not be opened
    log::Level problemLevel_ = log::Level::Info;
    float masterVolume_ = 1.0f;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::array<ALuint, 16> sources_{};
    std::array<std::uint64_t, 16> started_{};  // the play count when each source last started
    std::uint64_t plays_ = 0;
    std::size_t last_ = sources_.size() - 1;
    std::vector<ALuint> buffers_;  // index = id - 1; 0 where the buffer could not be made
};

}  // namespace

std::unique_ptr<AudioBackend> createOpenAlAudioBackend() {
    return std::make_unique<OpenAlAudioBackend>();
}

}  // namespace engine
