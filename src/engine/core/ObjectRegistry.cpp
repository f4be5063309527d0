#include <atomic>
#include <cassert>

#include <engine/core/Context.hpp>
#include <engine/core/ObjectRegistry.hpp>

namespace engine::detail {

namespace {
// Serials of registries made so far; one per engine, never reused, so that no identity issued by
// one engine matches a slot of another, even one made later at the same address.
std::atomic<std::uint32_t> registryCount{0};
}  // namespace

ObjectId CloneRemap::find(ObjectId old) const {
    auto it = ids.find(old.index);
    return it != ids.end() && it->second.first == old ? it->second.second : ObjectId{};
}

ObjectRegistry::ObjectRegistry()
    : serial_(registryCount.fetch_add(1, std::memory_order_relaxed) + 1) {}

ObjectRegistry& ObjectRegistry::get() {
    return Context::require().objects();
}

ObjectId ObjectRegistry::reserve() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.used = true;
    slot.object = nullptr;
    ++live_;
    return {index, slot.generation, serial_};
}

void ObjectRegistry::bind(ObjectId id, Object* object) {
    assert(id.registry == serial_ && id.index < slots_.size() &&
           slots_[id.index].generation == id.generation);
    slots_[id.index].object = object;
}

void ObjectRegistry::release(ObjectId id) {
    if (id.registry != serial_ || id.index == 0 || id.index >= slots_.size()) {
        return;
    }
    Slot& slot = slots_[id.index];
    if (!slot.used || slot.generation != id.generation) {
        return;
    }
    slot.used = false;
    slot.object = nullptr;
    ++slot.generation;
    free_.push_back(id.index);
    --live_;
}

}  // namespace engine::detail
