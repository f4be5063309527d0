/*
 * Holds a sample maker until ready() first needs it, then keeps the result.
 */
#include <utility>

#include <engine/audio/AudioClip.hpp>

namespace engine {

AudioClipRef AudioClip::onDemand(std::string name, int sampleRate, std::size_t frames,
                                 std::function<std::vector<std::int16_t>()> make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->frames_ = frames;
    clip->make_ = std::move(make);
    return clip;
}

const std::vector<std::int16_t>& AudioClip::ready() {
    if (make_) {
        // Empties make_ before the call, so the maker runs at most once; if it throws, samples
        // stays unchanged.
        samples = std::exchange(make_, nullptr)();
    }
    return samples;
}

}  // namespace engine
