// Identity for everything that lives in a scene (game objects and components), and Ref<T>, the
// weak handle that everything else holds. A Ref tests false as soon as its target is destroyed,
// so "a missing reference skips the step" is a plain `if (ref)`.
//
// Identities are slots in one registry with a generation per slot (a destroyed object's slot is
// reused with a new generation, so stale handles never see the new occupant).
#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;  // 0 is "none"
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

namespace detail {

// The remapping in force while a subtree is cloned: old identity -> identity reserved for its copy.
// A stale handle whose old slot the subtree now occupies has another generation and is not mapped.
struct CloneRemap {
    std::unordered_map<std::uint32_t, std::pair<ObjectId, ObjectId>> ids;  // slot -> (old, copy)
    void add(ObjectId old, ObjectId copy) { ids[old.index] = {old, copy}; }
    ObjectId find(ObjectId old) const;
};

class ObjectRegistry {
  public:
    static ObjectRegistry& get();

    ObjectId reserve();
    void bind(ObjectId id, Object* object);
    void release(ObjectId id);
    Object* resolve(ObjectId id) const {
        if (id.index == 0 || id.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    std::size_t liveCount() const { return live_; }

    // Set while Scene::clone copies a subtree; Object and Ref copies consult it.
    const CloneRemap* cloneRemap = nullptr;

  private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        bool used = false;
    };
    std::vector<Slot> slots_{Slot{}};
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace detail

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

  protected:
    // Ends the identity: every Ref to this object tests false from now on.
    void retire();

  private:
    ObjectId id_;
    bool alive_ = true;
};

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
        if (const detail::CloneRemap* remap = detail::ObjectRegistry::get().cloneRemap) {
            if (ObjectId mapped = remap->find(id_); mapped.index != 0) {
                id_ = mapped;
            }
        }
    }
    Ref& operator=(const Ref&) = default;

    T* get() const { return static_cast<T*>(detail::ObjectRegistry::get().resolve(id_)); }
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
