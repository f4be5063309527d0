// A seeded random source. Every random draw of the program goes through one (the World holds the
// game's stream and the presentation's), so the same seed gives the same game on every machine
// (the draws do not depend on the standard library's distributions, whose results differ between
// implementations).
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0x5eed) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    // A uniform whole number in [min, maxExclusive); min when the range is empty or inverted.
    int Range(int min, int maxExclusive);
    // A uniform float in [min, max].
    float Range(float min, float max);

  private:
    std::uint64_t next();

    std::uint64_t seed_ = 0;
    std::uint64_t state_[4] = {};
};

}  // namespace engine
