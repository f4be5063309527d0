// Identity for everything that lives in a scene (game objects and components), and Ref<T>, the
// weak handle that everything else holds. A Ref tests false as soon as its target is destroyed,
// so "a missing reference skips the step" is a plain `if (ref)`.
//
// An object belongs to the engine (the Context) that was active when it was made. A Ref resolves
// only while that engine is active: under another engine, with none active, or once its engine is
// gone it tests false, and it never aliases an object of another engine. An object made while no
// engine is active (a component used as a plain value) belongs to none: it has no identity, so
// every Ref to it tests false, and no engine lists it.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include <engine/core/Context.hpp>
#include <engine/core/ObjectRegistry.hpp>

namespace engine {

// Base of game objects and components. Copying an Object (done only by cloning) gives the copy a
// fresh identity, or the one reserved for it by the clone in progress.
class Object {
  public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }
    // False from the moment the object is destroyed (its memory may live until the frame ends).
    bool alive() const { return alive_; }
    // The engine the object belongs to, or null for one made while no engine was active.
    Context* context() const { return context_; }

  protected:
    // Ends the identity: every Ref to this object tests false from now on.
    void retire();

  private:
    Context* context_;
    ObjectId id_;
    bool alive_ = true;
};

namespace detail {

// The object with that identity in the active engine, or null.
inline Object* resolveActive(ObjectId id) {
    const Context* context = Context::active();
    return context ? context->objects().resolve(id) : nullptr;
}

}  // namespace detail

// A weak handle to an Object of type T (a GameObject or a component).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target && target->alive() ? target->id() : ObjectId{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    // During a clone, a handle into the cloned subtree is remapped to the copy.
    Ref(const Ref& other) : id_(other.id_) {
        if (const Context* context = Context::active()) {
            if (const detail::CloneRemap* remap = context->objects().cloneRemap) {
                if (ObjectId mapped = remap->find(id_); mapped.index != 0) {
                    id_ = mapped;
                }
            }
        }
    }
    Ref& operator=(const Ref&) = default;

    T* get() const { return static_cast<T*>(detail::resolveActive(id_)); }
    T* operator->() const {
        T* target = get();
        assert(target && "dereferencing a destroyed or empty Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return get() == other; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

  private:
    ObjectId id_;
};

}  // namespace engine
