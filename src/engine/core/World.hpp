// The core services of one running engine: game time, the seed, the presentation's random
// source, the routine scheduler and the scenes. Each Engine has its own; components reach that of
// the active engine through World::current().
#pragma once

#include <cstdint>

#include <engine/core/Current.hpp>
#include <engine/core/Random.hpp>
#include <engine/core/Routine.hpp>
#include <engine/core/SceneManager.hpp>
#include <engine/core/Time.hpp>

namespace engine {

class World : public Current<World> {
    std::uint64_t seed_ = 0x5eed;  // first: the presentation stream is seeded from it

  public:
    Time time;
    // The stream of presentation and services (names of saved pictures, waits between adverts,
    // effects). The game's own draws come from a stream the game keeps, seeded from seed(), so
    // that what is shown or what a service does never changes the game a seed gives.
    Random presentationRandom{presentationSeed(seed_)};
    RoutineScheduler routines;
    SceneManager scenes{routines};  // declared last: destroyed first, while routines still exist

    // The seed the game's stream starts from.
    std::uint64_t seed() const { return seed_; }
    // Starts the presentation stream again from a seed, and records it for the game's stream.
    void reseed(std::uint64_t seed) {
        seed_ = seed;
        presentationRandom.reseed(presentationSeed(seed));
    }

    // The presentation stream's seed for a seed: a fixed mix, so that the two streams differ.
    static constexpr std::uint64_t presentationSeed(std::uint64_t seed) {
        return seed ^ 0x70726573656e74ull;
    }
};

}  // namespace engine
