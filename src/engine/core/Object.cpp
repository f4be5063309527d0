#include <engine/core/Object.hpp>

namespace engine {

namespace detail {

ObjectId CloneRemap::find(ObjectId old) const {
    auto it = ids.find(old.index);
    return it != ids.end() && it->second.first == old ? it->second.second : ObjectId{};
}

ObjectRegistry& ObjectRegistry::get() {
    static ObjectRegistry registry;
    return registry;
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
    return {index, slot.generation};
}

void ObjectRegistry::bind(ObjectId id, Object* object) {
    assert(id.index < slots_.size() && slots_[id.index].generation == id.generation);
    slots_[id.index].object = object;
}

void ObjectRegistry::release(ObjectId id) {
    if (id.index == 0 || id.index >= slots_.size()) {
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

}  // namespace detail

Object::Object() : id_(detail::ObjectRegistry::get().reserve()) {
    detail::ObjectRegistry::get().bind(id_, this);
}

Object::Object(const Object& other) {
    auto& registry = detail::ObjectRegistry::get();
    ObjectId reserved = registry.cloneRemap ? registry.cloneRemap->find(other.id_) : ObjectId{};
    id_ = reserved.index != 0 ? reserved : registry.reserve();
    registry.bind(id_, this);
}

Object::~Object() {
    retire();
}

void Object::retire() {
    if (alive_) {
        alive_ = false;
        detail::ObjectRegistry::get().release(id_);
    }
}

}  // namespace engine
