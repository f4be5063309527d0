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

    // The generator's state as it stands, to keep it and restore it later (a replay's start).
    using State = std::array<std::uint64_t, 4>;
    State state() const { return state_; }
    // The source as it stood when `state()` gave `state`, with the seed it started from.
    void restore(std::uint64_t seed, const State& state) {
        seed_ = seed;
        state_ = state;
    }

    // A uniform whole number in [min, maxExclusive); min when the range is empty or inverted.
    int Range(int min, int maxExclusive);

    bool operator==(const Random&) const = default;

  private:
    std::uint64_t next();

    std::uint64_t seed_ = 0;
    State state_{};
};

}  // namespace rules
