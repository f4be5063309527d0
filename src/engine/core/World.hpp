// The core services of one running engine: game time, the seeded random source, the routine
// scheduler and the scenes. One World is current at a time (the Engine installs its own);
// components reach it through World::current().
#pragma once

#include <engine/core/Current.hpp>
#include <engine/core/Random.hpp>
#include <engine/core/Routine.hpp>
#include <engine/core/SceneManager.hpp>
#include <engine/core/Time.hpp>

namespace engine {

class World : public Current<World> {
  public:
    Time time;
    Random random;
    RoutineScheduler routines;
    SceneManager scenes{routines};  // declared last: destroyed first, while routines still exist
};

}  // namespace engine
