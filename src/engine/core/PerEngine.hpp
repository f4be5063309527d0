// A value that each engine in the process keeps for itself, for what a game would hold in a
// static field for the whole run (a page index shared by every view of one kind). Reading it
// reaches the active engine's copy, made from the initial value on first use; the copy of an
// engine that is gone is never seen again, so every new engine (and every test) starts from the
// initial value.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <engine/core/Context.hpp>

namespace engine {

template <class T>
class PerEngine {
  public:
    explicit PerEngine(T initial = T{}) : initial_(std::move(initial)) {}
    PerEngine(const PerEngine&) = delete;
    PerEngine& operator=(const PerEngine&) = delete;

    // The active engine's value; throws std::logic_error when no engine is active.
    T& get() {
        Context& context = Context::require();
        const std::lock_guard lock(mutex_);
        // Copies of engines that are gone are dropped first, so that a new engine made where an
        // old one was starts afresh.
        std::erase_if(copies_, [](const Copy& copy) { return copy.owner.get() == nullptr; });
        for (Copy& copy : copies_) {
            if (copy.owner.get() == &context) {
                return *copy.value;
            }
        }
        copies_.push_back({detail::ContextLink(&context), std::make_unique<T>(initial_)});
        return *copies_.back().value;
    }
    T& operator*() { return get(); }
    PerEngine& operator=(const T& value) {
        get() = value;
        return *this;
    }

  private:
    struct Copy {
        detail::ContextLink owner;
        std::unique_ptr<T> value;  // kept in place, so references stay good while others come
    };
    const T initial_;
    std::mutex mutex_;  // engines on other threads reach their own copies through one list
    std::vector<Copy> copies_;
};

}  // namespace engine
