/*
 * Ties an object's lifetime to an identity in the registry of the context that was active at its
 * construction.
 */
#include <engine/core/Object.hpp>

namespace engine {

Object::Object() : context_(Context::active()) {
    if (context_) {
        id_ = context_->objects().reserve();
        context_->objects().bind(id_, this);
    }
}

Object::Object(const Object& other) : context_(Context::active()) {
    if (!context_) {
        return;
    }
    detail::ObjectRegistry& registry = context_->objects();
    const ObjectId reserved =
        registry.cloneRemap ? registry.cloneRemap->find(other.id_) : ObjectId{};
    id_ = reserved.index != 0 ? reserved : registry.reserve();
    registry.bind(id_, this);
}

Object::~Object() {
    retire();
}

void Object::retire() {
    // The destructor also comes here after an earlier retire, so the flag keeps the identity from
    // being released twice.
    if (alive_) {
        alive_ = false;
        if (context_) {
            context_->objects().release(id_);
        }
    }
}

}  // namespace engine
