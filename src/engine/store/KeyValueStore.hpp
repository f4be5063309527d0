// A typed key-value store over one JSON file in the data folder: values of the types it is made
// for (some of bool, int, float and std::string) under string keys. Changes are made in memory;
// the engine calls flush() at the end of every frame, which writes the file once if anything
// changed. PreferenceStore and SaveFile are the two stores the game uses.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <engine/store/JsonFile.hpp>
#include <engine/store/JsonStore.hpp>

namespace engine {

template <typename... Types>
class KeyValueStore {
    template <typename T>
    static constexpr bool holds = (std::is_same_v<T, Types> || ...);

  public:
    // Loads `file`; a missing file is an empty store, one that does not hold only values of these
    // types is set aside and the store starts empty (see loadStoreFile).
    KeyValueStore(std::filesystem::path file, Durability durability)
        : store_(std::move(file), durability,
                 ValueKinds{holds<bool>, holds<int> || holds<float>, holds<std::string>}) {}

    // A getter gives the default for a missing key. A value it cannot give as its type (a string
    // where a number is asked for, a number with a fraction or beyond the type's range) is a
    // broken value: it is logged, kept in a copy of the file, dropped so that it is never written
    // back, and the default is returned (see JsonStore::discardBrokenValue).
    bool getBool(std::string_view key, bool defaultValue = false) requires holds<bool> {
        return store_.readBool(key).value_or(defaultValue);
    }
    void setBool(std::string_view key, bool value) requires holds<bool> { store_.set(key, value); }
    // A whole number written with a point (780.0) reads as that number.
    int getInt(std::string_view key, int defaultValue = 0) requires holds<int> {
        return store_.readInt(key).value_or(defaultValue);
    }
    void setInt(std::string_view key, int value) requires holds<int> { store_.set(key, value); }
    float getFloat(std::string_view key, float defaultValue = 0.0f) requires holds<float> {
        return store_.readFloat(key).value_or(defaultValue);
    }
    // JSON has no NaN or infinity: such a value removes the key, which then reads as the default.
    void setFloat(std::string_view key, float value) requires holds<float> {
        if (std::isfinite(value)) {
            store_.set(key, value);
        } else {
            store_.erase(key);
        }
    }
    std::string getString(std::string_view key,
                          std::string_view defaultValue = "") requires holds<std::string> {
        return store_.readString(key).value_or(std::string(defaultValue));
    }
    void setString(std::string_view key, std::string_view value) requires holds<std::string> {
        store_.set(key, value);
    }

    bool hasKey(std::string_view key) const { return store_.has(key); }
    void deleteKey(std::string_view key) { store_.erase(key); }
    void deleteAll() { store_.clear(); }

    // For a value that has the right type but one the caller cannot use (a count below zero):
    // handled as a broken value, see JsonStore::discardBrokenValue.
    void discardBrokenValue(std::string_view key, std::string_view problem) {
        store_.discardBrokenValue(key, problem);
    }

    void flush() { store_.flush(); }
    // See JsonStore: for changes that must reach the disk together with another file.
    bool hasUnwrittenChanges() const { return store_.hasUnwrittenChanges(); }
    void discardUnwrittenChanges() { store_.discardUnwrittenChanges(); }
    const nlohmann::json& values() const { return store_.values(); }
    std::optional<std::string> replaceAll(const nlohmann::json& values) {
        return store_.replaceAll(values);
    }
    // Why the last write failed; empty after a successful write and before the first one.
    const std::optional<std::string>& writeError() const { return store_.writeError(); }
    std::uint64_t writes() const { return store_.writes(); }

  private:
    JsonStore store_;
};

}  // namespace engine
