/*
 * Tracks the single current World in a file-local pointer: construction sets it, destruction
 * clears it, and current() requires it to be set.
 */
#include <cassert>

#include <engine/core/World.hpp>

namespace engine {

namespace {
World* currentWorld = nullptr;
}

World::World() {
    assert(!currentWorld && "one World at a time");
    currentWorld = this;
}

World::~World() {
    currentWorld = nullptr;
}

World& World::current() {
    assert(currentWorld && "no World exists");
    return *currentWorld;
}

bool World::exists() {
    return currentWorld != nullptr;
}

}  // namespace engine
