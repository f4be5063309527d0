// The one live instance of an engine service (the world, the tweens, the renderer, ...): set
// while the service exists, so that components reach it without a pointer of their own. Two
// live instances of one service are a bug and assert.
#pragma once

#include <cassert>

namespace engine {

template <class T>
class Current {
  public:
    static T& current() {
        assert(instance_ && "the service does not exist");
        return *instance_;
    }
    static bool exists() { return instance_ != nullptr; }

    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

  protected:
    Current() {
        assert(!instance_ && "one instance of a service at a time");
        instance_ = static_cast<T*>(this);
    }
    ~Current() { instance_ = nullptr; }

  private:
    static inline T* instance_ = nullptr;
};

}  // namespace engine
