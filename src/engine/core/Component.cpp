/*
 * Links a component to its object's scene, which carries out enabling, disabling and routines once
 * the checks on the component's state pass.
 */
#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/Scene.hpp>

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return alive() && enabled_ && gameObject_ && gameObject_->activeInHierarchy() &&
           !gameObject_->scene().building_;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The new flag is already stored, so a change made before waking or on an inactive object is
    // kept without notifying the scene.
    if (!alive() || !gameObject_->activeInHierarchy() || !awoken_) {
        return;
    }
    if (enabled) {
        gameObject_->scene().enable(*this);
    } else {
        gameObject_->scene().disable(*this);
    }
}

// Does not look at enabled_, so a disabled component on an active object can still start routines,
// unlike what isActiveAndEnabled() would allow.
bool Component::canRunRoutines() const {
    return alive() && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!canRunRoutines()) {
        log::warning("a routine cannot start on an inactive or destroyed object '" +
                     (gameObject_ ? gameObject_->name : std::string{}) + "'");
        // The refused routine is dropped without running, and the caller gets a
        // default-constructed handle.
        return {};
    }
    return gameObject_->scene().routines().start(std::move(routine), Ref<const Component>(this));
}

void Component::stopRoutine(const RoutineHandle& handle) {
    if (gameObject_) {
        gameObject_->scene().routines().stop(handle);
    }
}

void Component::stopAllRoutines() {
    if (gameObject_) {
        gameObject_->scene().routines().stopStartedBy(id());
    }
}

}  // namespace engine
