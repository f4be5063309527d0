#include <atomic>
#include <cassert>
#include <stdexcept>

#include <engine/core/Context.hpp>

namespace engine {

namespace detail {

namespace {
// Hands out slot numbers; what a number means is fixed the first time a kind asks for one.
std::atomic<std::size_t> slotCount{0};
}  // namespace

std::size_t newSlot() {
    return slotCount.fetch_add(1, std::memory_order_relaxed);
}

ContextLink::ContextLink(Context* context) : context_(context) {
    if (context) {
        alive_ = context->alive_;
    }
}

}  // namespace detail

Context::Context() : previous_(active_) {
    active_ = this;
}

Context::~Context() {
    assert(objects_.liveCount() == 0 && "an object outlived its engine");
    // A context made active on top of this one falls back to the one below it.
    for (Context* above = active_; above && above != this; above = above->previous_.get()) {
        if (above->previous_.get() == this) {
            above->previous_ = previous_;
        }
    }
    if (active_ == this) {
        active_ = previous_.get();
    }
}

Context& Context::require() {
    if (!active_) {
        throw std::logic_error("no engine is active on this thread");
    }
    return *active_;
}

void Context::setService(std::size_t slot, void* service) {
    if (slot >= services_.size()) {
        services_.resize(slot + 1, nullptr);
    }
    services_[slot] = service;
}

void Context::setInstance(std::size_t slot, ObjectId id) {
    if (slot >= instances_.size()) {
        instances_.resize(slot + 1);
    }
    instances_[slot] = id;
}

ContextScope::ContextScope(Context& context) : previous_(Context::active_) {
    Context::active_ = &context;
}

ContextScope::~ContextScope() {
    Context::active_ = previous_.get();
}

}  // namespace engine
