// The game's save file: booleans, integers, floats and strings under string keys, kept in one
// JSON file in the data folder, with the same write and recovery rules as the preference store.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <engine/store/JsonFile.hpp>
#include <engine/store/JsonStore.hpp>

namespace engine {

class SaveFile {
  public:
    static constexpr std::string_view defaultFileName = "save.json";

    // Loads `file`; a missing file is an empty save, a broken one is set aside (see JsonFile.hpp).
    SaveFile(std::filesystem::path file, Durability durability);

    // A key holding another type reads as the default.
    bool getBool(std::string_view key, bool defaultValue = false) const;
    void setBool(std::string_view key, bool value);
    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    // JSON has no NaN or infinity: such a value is kept as null and reads as the default.
    void setFloat(std::string_view key, float value);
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
