// The game's save file: booleans, integers, floats and strings under string keys, in "save.json"
// in the data folder, with the same rules as the preference store (see KeyValueStore.hpp).
#pragma once

#include <string>
#include <string_view>

#include <engine/store/KeyValueStore.hpp>

namespace engine {

class SaveFile final : public KeyValueStore<bool, int, float, std::string> {
  public:
    static constexpr std::string_view defaultFileName = "save.json";

    using KeyValueStore::KeyValueStore;
};

}  // namespace engine
