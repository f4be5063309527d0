/*
 * Expands one seed into four state words, steps them once per raw draw, and reduces draws to a
 * range without bias.
 */
#include <rules/Random.hpp>

namespace rules {

namespace {

// Advances `x` in place, so successive calls from `reseed` give different words.
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// `k` must stay within 1 to 63: at 0 the right shift would be by 64, which is undefined.
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    for (auto& word : state_) {
        word = splitmix64(x);
    }
}

bool Random::setWords(std::uint64_t seed, const Words& words) {
    // From four zero words `next` yields zero forever, so `Range` would always return `min`.
    if (words == Words{}) {
        return false;
    }
    seed_ = seed;
    for (std::size_t i = 0; i < words.size(); ++i) {
        state_[i] = words[i];
    }
    return true;
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    // Taken before `state_[1]` changes below; the order of these updates fixes the sequence.
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    // Returns without drawing, so the stream does not move.
    if (maxExclusive <= min) {
        return min;
    }
    // Widened before subtracting, since the span of two ints can overflow an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do {
        draw = next();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

}  // namespace rules
