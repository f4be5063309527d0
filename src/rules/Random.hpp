// The game's seeded random source: xoshiro256** seeded through splitmix64, with its own whole
// number draw, so that the same seed gives the same dice on every machine and every platform
// (the standard library's distributions differ between implementations). Plain data: a game
// state that holds it copies with it.
#pragma once

#include <array>
#include <cstdint>

namespace rules {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0x5eed) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    // The stream's position, to be kept and set again (a kept game goes on with the same draws).
    using Words = std::array<std::uint64_t, 4>;
    Words words() const { return {state_[0], state_[1], state_[2], state_[3]}; }
    // False, and nothing changed, for all-zero words: no stream ever reaches them.
    bool setWords(std::uint64_t seed, const Words& words);

    // A uniform whole number in [min, maxExclusive); min when the range is empty or inverted.
    int Range(int min, int maxExclusive);

    bool operator==(const Random&) const = default;

  private:
    std::uint64_t next();

    std::uint64_t seed_ = 0;
    std::uint64_t state_[4] = {};
};

}  // namespace rules
