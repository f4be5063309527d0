// The identities of one engine's objects: slots with a generation each (a destroyed object's slot
// is reused with a new generation, so stale handles never see the new occupant), and a serial that
// no other registry in the process shares, so that a handle never resolves in another engine.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Object;

struct ObjectId {
    std::uint32_t index = 0;  // 0 is "none"
    std::uint32_t generation = 0;
    std::uint32_t registry = 0;  // the serial of the registry that issued it; 0 is "none"
    constexpr bool operator==(const ObjectId&) const = default;
};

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
    ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // The registry of the active engine; throws std::logic_error when no engine is active.
    static ObjectRegistry& get();

    std::uint32_t serial() const { return serial_; }
    ObjectId reserve();
    void bind(ObjectId id, Object* object);
    void release(ObjectId id);
    // The live object with that identity, or null (also for an identity of another registry).
    Object* resolve(ObjectId id) const {
        if (id.registry != serial_ || id.index >= slots_.size()) {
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
    std::uint32_t serial_;
    std::vector<Slot> slots_{Slot{}};
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace detail

}  // namespace engine
