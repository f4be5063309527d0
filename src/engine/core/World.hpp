// The core services of one running engine: game time, the seeded random sources, the routine
// scheduler and the scenes. Each Engine has its own; components reach that of the active engine
// through World::current().
#pragma once

#include <cstdint>

#include <engine/core/Current.hpp>
#include <engine/core/Random.hpp>
#include <engine/core/Routine.hpp>
#include <engine/core/SceneManager.hpp>
#include <engine/core/Time.hpp>

namespace engine {

class World : public Current<World> {
  public:
    Time time;
    // The game's own stream: only the draws that decide the game come from it, so that what is
    // shown or what a service does never changes the game that a seed gives.
    Random random;
    // The stream of presentation and services (names of saved pictures, waits between adverts,
    // effects), seeded from the same seed in a fixed other way.
    Random presentationRandom{presentationSeed(random.seed())};
    RoutineScheduler routines;
    SceneManager scenes{routines};  // declared last: destroyed first, while routines still exist

    // Starts both streams again from one seed.
    void reseed(std::uint64_t seed) {
        random.reseed(seed);
        presentationRandom.reseed(presentationSeed(seed));
    }

    // The presentation stream's seed for a seed: a fixed mix, so that the two streams differ.
    static constexpr std::uint64_t presentationSeed(std::uint64_t seed) {
        return seed ^ 0x70726573656e74ull;
    }
};

}  // namespace engine
