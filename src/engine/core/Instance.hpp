// The static `instance` of a long-lived component: claimed when the component wakes, and empty
// again as soon as that component is destroyed (it holds the component's identity, as a Ref
// does), so every new scene and every test starts clean. Two live claimants of one Instance in
// one engine are a bug and assert.
//
// The Instance object itself is only a slot number: what it holds lives in each engine's Context,
// so that every engine in the process has its own instance, and get() returns that of the active
// engine (null while none is active).
#pragma once

#include <cassert>
#include <cstddef>

#include <engine/core/Context.hpp>
#include <engine/core/Object.hpp>

namespace engine {

template <class T>
class Instance {
  public:
    Instance() : slot_(detail::newSlot()) {}
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // A component that belongs to no engine is no engine's instance: claiming does nothing.
    void claim(T* self) {
        if (const Context* context = self->context()) {
            assert((!heldIn(*context) || heldIn(*context) == self) &&
                   "two live instances of one component");
        }
        overwrite(self);
    }
    // For components where the latest one wins by design.
    void overwrite(T* self) {
        if (Context* context = self->context()) {
            context->setInstance(slot_, Ref<T>(self).id());
        }
    }

    T* get() const {
        const Context* context = Context::active();
        return context ? heldIn(*context) : nullptr;
    }
    T* operator->() const {
        T* held = get();
        assert(held && "no live instance");
        return held;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    Ref<T> ref() const { return Ref<T>(get()); }

  private:
    T* heldIn(const Context& context) const {
        return static_cast<T*>(context.objects().resolve(context.instance(slot_)));
    }

    const std::size_t slot_;
};

}  // namespace engine
