// A table of named string parameters for the whole run, for online integrations to share
// settings. There is one per engine, made empty on first use.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

class Integrations {
  public:
    std::map<std::string, std::string, std::less<>> globalParams;

    // The active engine's table, made on the first call.
    static Integrations& Instance();

    // The value stored under key, or defaultValue when there is none.
    std::string GetGlobalParam(std::string_view key, std::string_view defaultValue) const;
    // Stores value under key, replacing an earlier value.
    void SetGlobalParam(std::string key, std::string value);
    void Init() {}
};

}  // namespace game
