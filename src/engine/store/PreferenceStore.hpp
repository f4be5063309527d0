// The player's preferences: integers and strings under string keys, kept in one JSON file in the
// data folder. Changes are made in memory; the engine calls flush() at the end of every frame,
// which writes the file once if anything changed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <engine/store/JsonFile.hpp>
#include <engine/store/JsonStore.hpp>

namespace engine {

class PreferenceStore {
  public:
    static constexpr std::string_view defaultFileName = "prefs.json";

    // Loads `file`; a missing file is an empty store, a broken one is set aside (see JsonFile.hpp).
    PreferenceStore(std::filesystem::path file, Durability durability);

    // A key holding the other type reads as the default.
    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    void flush();

  private:
    JsonStore store_;
};

}  // namespace engine
