// The components of one kind (renderers, alpha groups, cameras, buttons, colliders, anchors), so
// that systems visit exactly those instead of scanning the scene. Each component of such a kind
// adds itself when it is constructed and removes itself when its memory goes (for a destroyed
// one, at the end of the frame), enabled or not: a list is in creation order, and its users test
// isActiveAndEnabled() themselves.
//
// The lists live in the engine's Context: a component is listed in the engine it belongs to (one
// that belongs to none is listed nowhere), and all() lists those of the active engine (none while
// no engine is active).
#pragma once

#include <algorithm>
#include <vector>

#include <engine/core/Context.hpp>
#include <engine/core/Object.hpp>

namespace engine {

template <class T>
class Registry {
  public:
    static void add(T* item) {
        if (Context* context = item->context()) {
            context->list<T>().push_back(item);
        }
    }
    static void remove(T* item) {
        if (Context* context = item->context()) {
            std::erase(context->list<T>(), item);
        }
    }
    static const std::vector<T*>& all() { return in(Context::active()); }
    // Those of one engine, whichever is active (none for no engine).
    static const std::vector<T*>& in(const Context* context) {
        static const std::vector<T*> none;
        return context ? context->list<T>() : none;
    }
};

}  // namespace engine
