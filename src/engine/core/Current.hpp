// The one instance of an engine service (the engine, the world, the tweens, the renderer, ...) in
// each engine, so that components reach it without a pointer of their own: current() is the
// service of the active engine (see Context), in() that of a given one. A second instance of one
// service in one engine is a bug and asserts.
#pragma once

#include <cassert>
#include <cstddef>

#include <engine/core/Context.hpp>

namespace engine {

template <class T>
class Current {
  public:
    static T& current() {
        T* service = find();
        assert(service && "the service does not exist");
        return *service;
    }
    // False while no engine is active, or the active one has no such service.
    static bool exists() { return find() != nullptr; }
    // The service of the engine that `context` belongs to, or null.
    static T* in(const Context& context) { return static_cast<T*>(context.service(slot())); }

    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

  protected:
    // Registers with the active engine; throws std::logic_error when none is active.
    Current() : context_(&Context::require()) {
        assert(!in(*context_) && "one instance of a service per engine");
        context_->setService(slot(), static_cast<T*>(this));
    }
    ~Current() { context_->setService(slot(), nullptr); }

    // The engine this service belongs to.
    Context& context() const { return *context_; }

  private:
    static T* find() {
        const Context* context = Context::active();
        return context ? in(*context) : nullptr;
    }
    static std::size_t slot() {
        static const std::size_t slot = detail::newSlot();
        return slot;
    }

    Context* context_;
};

}  // namespace engine
