// Running a routine on a scene object of its own, for work that belongs to no object of the game
// (a static utility's download): the object is made for the routine, survives scene changes, and
// is destroyed when the routine ends. Destroying the object earlier stops the routine, as it
// stops any routine whose object goes.
#pragma once

#include <string>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Object.hpp>
#include <engine/core/Routine.hpp>

namespace game {

// The component of such an object: it runs the routine, then destroys its object.
class RoutineCarrier : public engine::ComponentOf<RoutineCarrier> {
  public:
    engine::Routine carry(engine::Routine routine);
};

// Makes an object named `name` in the scene that survives loads and runs `routine` on it at once
// up to its first wait. Returns the object; it tests false once the routine has ended (from the
// end of that frame) or the object was destroyed.
engine::Ref<engine::GameObject> runOnTemporaryObject(std::string name, engine::Routine routine);

}  // namespace game
