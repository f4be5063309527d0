// The core services of one running engine: game time, the seeded random source, the routine
// scheduler and the scenes. Each Engine has its own; components reach that of the active engine
// through World::current().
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
