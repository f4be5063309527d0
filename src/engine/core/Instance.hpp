// The static `instance` of a long-lived component: claimed when the component wakes, and empty
// again as soon as that component is destroyed (it holds a Ref), so every new scene and every
// test starts clean. Two live claimants of one Instance are a bug and assert.
#pragma once

#include <cassert>

#include <engine/core/Object.hpp>

namespace engine {

template <class T>
class Instance {
  public:
    void claim(T* self) {
        assert((!ref_ || ref_.get() == self) && "two live instances of one component");
        ref_ = Ref<T>(self);
    }
    // For components where the latest one wins by design.
    void overwrite(T* self) { ref_ = Ref<T>(self); }

    T* get() const { return ref_.get(); }
    T* operator->() const { return ref_.operator->(); }
    T& operator*() const { return *ref_; }
    explicit operator bool() const { return static_cast<bool>(ref_); }
    Ref<T> ref() const { return ref_; }

  private:
    Ref<T> ref_;
};

}  // namespace engine
