// The enabled components of one kind (renderers, cameras, colliders), in the order they were
// enabled, so that systems visit exactly those instead of scanning the scene.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class Registry {
  public:
    static void add(T* item) { items().push_back(item); }
    static void remove(T* item) { std::erase(items(), item); }
    static const std::vector<T*>& all() { return items(); }

  private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
