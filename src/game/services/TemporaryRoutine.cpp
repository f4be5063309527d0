/*
 * Ties a routine's life to an object made for it: carry waits for the routine, then removes the
 * object.
 */
#include <utility>

#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <game/services/TemporaryRoutine.hpp>

namespace game {

engine::Routine RoutineCarrier::carry(engine::Routine routine) {
    co_await std::move(routine);
    // Kept last, because the object destroyed here is the one running this routine.
    gameObject().scene().destroy(gameObject());
}

engine::Ref<engine::GameObject> runOnTemporaryObject(std::string name, engine::Routine routine) {
    engine::GameObject& object =
        engine::World::current().scenes.persistent().createObject(std::move(name));
    auto& carrier = object.addComponent<RoutineCarrier>();
    // Taken before the start, since a routine that never waits reaches the destroy call inside
    // startRoutine.
    engine::Ref<engine::GameObject> handle(object);
    carrier.startRoutine(carrier.carry(std::move(routine)));
    return handle;
}

}  // namespace game
