// The player's preferences: integers and strings under string keys, in "prefs.json" in the data
// folder (see KeyValueStore.hpp for the rules of reading and writing).
#pragma once

#include <string>
#include <string_view>

#include <engine/store/KeyValueStore.hpp>

namespace engine {

class PreferenceStore final : public KeyValueStore<int, std::string> {
  public:
    static constexpr std::string_view defaultFileName = "prefs.json";

    using KeyValueStore::KeyValueStore;
};

}  // namespace engine
