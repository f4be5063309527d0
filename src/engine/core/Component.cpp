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
    if (!alive() || !gameObject_->activeInHierarchy() || !awoken_) {
        return;
    }
    if (enabled) {
        gameObject_->scene().enable(*this);
    } else {
        gameObject_->scene().disable(*this);
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!alive() || !gameObject_->activeInHierarchy()) {
        log::warning("a routine cannot start on an inactive or destroyed object '" +
                     (gameObject_ ? gameObject_->name : std::string{}) + "'");
        return {};
    }
    std::erase_if(routines_, [](const RoutineHandle& handle) { return !handle.running(); });
    RoutineHandle handle = gameObject_->scene().routines().start(std::move(routine));
    if (handle.running()) {
        routines_.push_back(handle);
    }
    return handle;
}

void Component::stopRoutine(const RoutineHandle& handle) {
    if (gameObject_) {
        gameObject_->scene().routines().stop(handle);
    }
}

void Component::stopAllRoutines() {
    // Stopping may run destructors that start or stop other routines: work on a private list.
    std::vector<RoutineHandle> routines;
    routines.swap(routines_);
    for (const RoutineHandle& handle : routines) {
        stopRoutine(handle);
    }
}

}  // namespace engine
