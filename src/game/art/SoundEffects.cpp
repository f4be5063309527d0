/*
 * Builds the game's sounds as sums of tones and filtered noise. An effect's recipe gives its
 * length, its peak and a function that adds voices to a Mix, whose finish() then fades the ends,
 * scales the sum to that peak and rounds it to 16 bits. synthesizeSoundEffect does this at once,
 * while soundEffectsOnDemand hands the same call to each clip for later. Both take the length from
 * Mix::frames, so the count a clip announces is the count it gets. The noise seeds are constants,
 * which keeps repeated renders alike.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include <game/art/SoundEffects.hpp>

namespace game::art {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A sine by table lookup: synthesis at start-up calls it about a million times.
class SineTable {
  public:
    SineTable() {
        for (std::size_t i = 0; i < values_.size(); ++i) {
            values_[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kSize));
        }
    }
    // `turns` is the phase in whole cycles, 0..1.
    float operator()(double turns) const {
        // The phase must be at least 0 and below 1, since the index is not checked. A phase of 0.1
        // gives 409.6, so the result lies six tenths of the way from entry 409 to entry 410.
        const double at = turns * kSize;
        const auto i = static_cast<std::size_t>(at);
        const float f = static_cast<float>(at - static_cast<double>(i));
        return values_[i] + (values_[i + 1] - values_[i]) * f;
    }

  private:
    static constexpr std::size_t kSize = 4096;
    // One entry more than the cycle has steps, so that i + 1 still exists for the last step, 4095.
    std::array<float, kSize + 1> values_{};
};

// Built at the first call and shared by every tone after it.
const SineTable& sine() {
    static const SineTable table;
    return table;
}

// How a voice's loudness moves: a smooth rise over `attack`, then an exponential fall with the
// time constant `decay`, and a short smooth release at the voice's end.
struct Envelope {
    float attack;
    // Seconds in which the level falls to 1/e, about 37 percent.
    float decay;
};

// One sine of a tone: its frequency as a multiple of the tone's, and its loudness as a share of
// the tone's gain.
struct Partial {
    float ratio;
    float gain;
};

constexpr Partial kPure[] = {{1.0f, 1.0f}};
constexpr Partial kBell[] = {{1.0f, 1.0f}, {2.0f, 0.32f}, {3.0f, 0.1f}, {4.2f, 0.05f}};
constexpr Partial kSoft[] = {{1.0f, 1.0f}, {2.0f, 0.2f}, {3.0f, 0.07f}};
constexpr Partial kBuzz[] = {{1.0f, 1.0f}, {3.0f, 0.3f}, {5.0f, 0.12f}};
constexpr Partial kMetal[] = {{1.0f, 1.0f}, {2.0f, 0.25f}, {2.76f, 0.12f}};
constexpr Partial kKnock[] = {{1.0f, 1.0f}, {2.3f, 0.2f}};
constexpr Partial kTick[] = {{1.0f, 1.0f}, {2.0f, 0.25f}};

// Voices are added into one buffer of floats, which is scaled to a peak when finished.
class Mix {
  public:
    Mix(int sampleRate, float seconds) : rate_(sampleRate), samples_(frames(sampleRate, seconds)) {}

    // The length in samples of a mix of `seconds`.
    static std::size_t frames(int sampleRate, float seconds) {
        return static_cast<std::size_t>(std::max(1.0f, seconds * static_cast<float>(sampleRate)));
    }

    // A tone gliding exponentially from `fromHz` to `toHz` over its length.
    void tone(float start, float length, float fromHz, float toHz, float gain, Envelope envelope,
              std::span<const Partial> partials = kPure) {
        const std::size_t first = index(start);
        // A voice is cut at the end of the buffer, and one that starts past it gets an empty curve
        // and adds nothing. The envelope and the glide are fitted to the cut length, so the
        // release and `toHz` still fall at the voice's real end.
        const std::vector<float> level = curve(envelope, std::min(index(length), room(first)));
        const double glide = std::pow(static_cast<double>(toHz) / fromHz, 1.0 / level.size());
        const SineTable& table = sine();
        for (const Partial& partial : partials) {
            // The phase advances by `step` cycles a sample; partials above 0.45 of the sample
            // rate would alias and are left out.
            double step = static_cast<double>(fromHz) * partial.ratio / rate_;
            double phase = 0.0;
            for (std::size_t i = 0; i < level.size(); ++i) {
                // Tested at each sample because a glide can cross the limit midway. At a rate of
                // 44100 the limit is 19845 Hz.
                if (step < 0.45) {
                    samples_[first + i] += gain * partial.gain * level[i] * table(phase);
                }
                phase += step;
                // A step that sounds is under 0.45, so one subtraction brings the phase back below
                // 1, as the table needs.
                if (phase >= 1.0) {
                    phase -= 1.0;
                }
                step *= glide;
            }
        }
    }

    // White noise from a fixed seed, kept between `lowHz` and `highHz` by one-pole filters.
    void noise(float start, float length, float gain, Envelope envelope, float lowHz, float highHz,
               std::uint32_t seed) {
        const std::size_t first = index(start);
        const std::vector<float> level = curve(envelope, std::min(index(length), room(first)));
        // Each coefficient is the share of the remaining difference that its filter closes per
        // sample: 8000 Hz at a rate of 44100 gives about 0.68, 2000 Hz about 0.25.
        const float lowPass = 1.0f - std::exp(static_cast<float>(-kTwoPi) * highHz / rate_);
        const float highPass = 1.0f - std::exp(static_cast<float>(-kTwoPi) * lowHz / rate_);
        // The seed must not be zero: the shifts and xors below would keep it zero and the noise
        // would be a constant.
        std::uint32_t state = seed;
        float below = 0.0f, rumble = 0.0f;
        for (std::size_t i = 0; i < level.size(); ++i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
            // `below` follows the noise up to highHz and `rumble` follows `below` up to lowHz, so
            // their difference leaves the band between.
            below += lowPass * (white - below);
            rumble += highPass * (below - rumble);
            samples_[first + i] += gain * level[i] * (below - rumble);
        }
    }

    // The samples in 16 bits, scaled so that the loudest is at `peak` of full scale.
    std::vector<std::int16_t> finish(float peak) {
        // Fade the clip's very ends as well, so that no voice can start or stop it with a click.
        const std::size_t in = index(0.002f), out = index(0.008f);
        // Done before the peak is measured, so that `peak` is met by a sample that has already
        // been faded. At a rate of 44100 the fades take 88 and 352 samples; the size checks cover
        // a shorter clip.
        for (std::size_t i = 0; i < in && i < samples_.size(); ++i) {
            samples_[i] *= static_cast<float>(i) / static_cast<float>(in);
        }
        for (std::size_t i = 0; i < out && i < samples_.size(); ++i) {
            samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
        }
        float loudest = 0.0f;
        for (const float sample : samples_) {
            loudest = std::max(loudest, std::abs(sample));
        }
        // Because of this scaling, gains within an effect matter only relative to each other. A
        // silent mix gets 0 instead of a division by zero. `peak` must not exceed 1, or the cast
        // below would leave the 16-bit range.
        const float scale = loudest > 0.0f ? peak * 32767.0f / loudest : 0.0f;
        std::vector<std::int16_t> rounded;
        rounded.reserve(samples_.size());
        for (const float sample : samples_) {
            const float scaled = sample * scale;
            // The cast drops the fraction, so a half is first added away from zero: -2.6 becomes
            // -3.1 and then -3.
            rounded.push_back(static_cast<std::int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f)));
        }
        return rounded;
    }

  private:
    std::size_t index(float seconds) const {
        return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(rate_));
    }

    std::size_t room(std::size_t first) const {
        // The test keeps the unsigned subtraction from wrapping round to a huge count.
        return first < samples_.size() ? samples_.size() - first : 0;
    }

    // The envelope's level at each of `count` samples.
    std::vector<float> curve(Envelope envelope, std::size_t count) const {
        std::vector<float> level(count);
        const std::size_t attack = std::min(index(envelope.attack), count);
        // The release takes at most a quarter of the voice, so that a short one is not mostly
        // fade: 0.015 s at a rate of 44100 is 661 samples and gets 165, not 529.
        const std::size_t release = std::min(index(0.012f), count / 4);
        const float fall = std::exp(-1.0f / (envelope.decay * static_cast<float>(rate_)));
        float value = 1.0f;
        for (std::size_t i = 0; i < count; ++i) {
            level[i] = value;
            // The fall waits for the attack to end, so that the rise below leads up to the full
            // level.
            if (i >= attack) {
                value *= fall;
            }
        }
        constexpr float kQuarter = 0.5f * std::numbers::pi_v<float>;
        // The squared sine has no sudden bend at either end and gives 0.5 halfway. With no attack
        // the loop does not run, so nothing is divided by zero.
        for (std::size_t i = 0; i < attack; ++i) {
            const float rise = std::sin(kQuarter * static_cast<float>(i) / attack);
            level[i] *= rise * rise;
        }
        for (std::size_t i = 0; i < release; ++i) {
            const float end = std::sin(kQuarter * static_cast<float>(i) / release);
            level[count - 1 - i] *= end * end;
        }
        return level;
    }

    int rate_;
    std::vector<float> samples_;
};

void click(Mix& mix) {
    mix.tone(0.0f, 0.04f, 2200, 1600, 1.0f, {0.001f, 0.008f}, kTick);
    mix.noise(0.0f, 0.015f, 0.3f, {0.0005f, 0.003f}, 2000, 8000, 11u);
}

void rotate(Mix& mix) {
    // The long 0.06 s attack makes the noise swell instead of strike; the tick enters at 0.11 s,
    // as it dies away.
    mix.noise(0.0f, 0.14f, 1.0f, {0.06f, 0.04f}, 700, 3500, 23u);
    mix.tone(0.11f, 0.045f, 2600, 2500, 0.35f, {0.001f, 0.008f});
}

// A knock that cracks the die, then its shards tinkling down: nothing like a merge's chime.
void hammer(Mix& mix) {
    mix.tone(0.0f, 0.24f, 150, 60, 1.0f, {0.002f, 0.05f}, kKnock);
    mix.noise(0.0f, 0.03f, 0.5f, {0.0005f, 0.006f}, 1500, 6000, 37u);
    mix.tone(0.0f, 0.05f, 1400, 1300, 0.3f, {0.001f, 0.012f});
    mix.noise(0.004f, 0.05f, 0.45f, {0.0005f, 0.012f}, 3000, 9000, 41u);
    // Start, pitch and gain of each shard. The last starts at 0.2 s and lasts 0.07, inside the
    // recipe's 0.3 s.
    const float shards[5][3] = {{0.04f, 3520, 0.22f},
                                {0.07f, 4390, 0.16f},
                                {0.1f, 3950, 0.14f},
                                {0.15f, 4980, 0.1f},
                                {0.2f, 4170, 0.07f}};
    for (const auto& [start, hz, gain] : shards) {
        mix.tone(start, 0.07f, hz, hz * 0.98f, gain, {0.0008f, 0.018f}, kMetal);
    }
    mix.noise(0.03f, 0.22f, 0.12f, {0.002f, 0.06f}, 4000, 10000, 43u);
}

void topValue(Mix& mix) {
    // E6, then B6 a fifth above it, entering while the first still rings.
    mix.tone(0.0f, 0.5f, 1318.5f, 1318.5f, 0.8f, {0.003f, 0.16f}, kBell);
    mix.tone(0.11f, 0.58f, 1975.5f, 1975.5f, 1.0f, {0.003f, 0.2f}, kBell);
}

void gameOver(Mix& mix) {
    // G5, E5, C5 and G4, as start, pitch and length. Each note overlaps the next, and the last
    // ends at 1.2 s, the clip's full length.
    const float notes[4][3] = {{0.0f, 783.99f, 0.45f},
                               {0.2f, 659.26f, 0.45f},
                               {0.4f, 523.25f, 0.45f},
                               {0.62f, 392.0f, 0.58f}};
    for (const auto& [start, hz, length] : notes) {
        mix.tone(start, length, hz, hz * 0.995f, 1.0f, {0.012f, length * 0.5f}, kSoft);
    }
}

void drop(Mix& mix) {
    mix.tone(0.0f, 0.09f, 190, 80, 1.0f, {0.002f, 0.025f});
    mix.noise(0.0f, 0.04f, 0.35f, {0.001f, 0.01f}, 60, 900, 53u);
}

void refuse(Mix& mix) {
    // The first blip ends at 0.1 s and the lower one starts at 0.13, so a short silence parts
    // them.
    mix.tone(0.0f, 0.1f, 233, 220, 1.0f, {0.005f, 0.06f}, kBuzz);
    mix.tone(0.13f, 0.12f, 185, 175, 1.0f, {0.005f, 0.07f}, kBuzz);
}

void purchase(Mix& mix) {
    mix.noise(0.0f, 0.03f, 0.8f, {0.0005f, 0.008f}, 2500, 9000, 71u);
    mix.tone(0.0f, 0.03f, 900, 850, 0.3f, {0.001f, 0.01f});
    mix.tone(0.05f, 0.3f, 2093, 2093, 0.7f, {0.002f, 0.1f}, kMetal);
    mix.tone(0.12f, 0.48f, 2637, 2637, 1.0f, {0.002f, 0.16f}, kMetal);
}

void bomb(Mix& mix) {
    mix.noise(0.0f, 0.9f, 1.0f, {0.003f, 0.18f}, 20, 500, 89u);
    mix.noise(0.0f, 0.06f, 0.4f, {0.001f, 0.015f}, 300, 3000, 97u);
    mix.tone(0.0f, 0.98f, 70, 38, 1.0f, {0.004f, 0.3f});
}

void merge(Mix& mix) {
    const float notes[3] = {1046.5f, 1318.5f, 1568.0f};
    for (int i = 0; i < 3; ++i) {
        const float start = 0.05f * static_cast<float>(i);
        // The last note rings longer: it starts at 0.1 s and asks for 0.4, of which the 0.45 s
        // clip leaves 0.35, so Mix::tone shortens it.
        const float length = i == 2 ? 0.4f : 0.2f;
        mix.tone(start, length, notes[i], notes[i] * 1.03f, 0.8f + 0.1f * static_cast<float>(i),
                 {0.003f, i == 2 ? 0.14f : 0.08f}, kBell);
    }
}

// How each effect is made: its name, length, loudest sample (a fraction of full scale) and
// voices, by effect number.
struct Recipe {
    const char* name;
    float seconds;
    float peak;
    void (*voices)(Mix&);
};

// Filled by effect number, so the order of these lines is free. An effect without a line would
// have a null `voices`, which synthesizeSoundEffect calls unchecked.
constexpr std::array<Recipe, kSoundEffectCount> kRecipes = [] {
    std::array<Recipe, kSoundEffectCount> recipes{};
    recipes[kSoundClick] = {"click", 0.04f, 0.28f, click};
    recipes[kSoundRotate] = {"rotate", 0.16f, 0.3f, rotate};
    recipes[kSoundHammer] = {"hammer", 0.3f, 0.5f, hammer};
    recipes[kSoundTopValue] = {"top value", 0.7f, 0.4f, topValue};
    recipes[kSoundGameOver] = {"game over", 1.2f, 0.38f, gameOver};
    recipes[kSoundDrop] = {"drop", 0.09f, 0.42f, drop};
    recipes[kSoundRefuse] = {"refuse", 0.26f, 0.32f, refuse};
    recipes[kSoundPurchase] = {"purchase", 0.6f, 0.35f, purchase};
    recipes[kSoundBomb] = {"bomb", 1.0f, 0.5f, bomb};
    recipes[kSoundMerge] = {"merge", 0.45f, 0.38f, merge};
    return recipes;
}();

}  // namespace

std::vector<std::int16_t> synthesizeSoundEffect(SoundEffect effect, int sampleRate) {
    // at() throws for a number outside the table, kSoundEffectCount included; a negative one turns
    // into a huge index and throws too.
    const Recipe& recipe = kRecipes.at(static_cast<std::size_t>(effect));
    Mix mix(sampleRate, recipe.seconds);
    recipe.voices(mix);
    return mix.finish(recipe.peak);
}

std::array<engine::AudioClipRef, kSoundEffectCount> soundEffectsOnDemand(int sampleRate) {
    std::array<engine::AudioClipRef, kSoundEffectCount> clips;
    for (int effect = 0; effect < kSoundEffectCount; ++effect) {
        const Recipe& recipe = kRecipes[static_cast<std::size_t>(effect)];
        // The length is worked out here without synthesising anything. The lambda copies `effect`
        // and `sampleRate` because it may run after this loop has ended.
        clips[static_cast<std::size_t>(effect)] = engine::AudioClip::onDemand(
            recipe.name, sampleRate, Mix::frames(sampleRate, recipe.seconds), [effect, sampleRate] {
                return synthesizeSoundEffect(static_cast<SoundEffect>(effect), sampleRate);
            });
    }
    return clips;
}

}  // namespace game::art
