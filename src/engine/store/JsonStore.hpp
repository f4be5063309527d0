// The JSON object behind a store, tied to its file: loaded when the store is made, changed in
// memory, and written whole by flush() when something changed since the last write. The stores
// add their typed getters and setters on top.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <engine/store/JsonFile.hpp>

namespace engine {

class JsonStore {
  public:
    JsonStore(std::filesystem::path file, Durability durability);
    // Writes what was not flushed yet, so that changes made after the last frame are not lost.
    ~JsonStore();
    JsonStore(const JsonStore&) = delete;
    JsonStore& operator=(const JsonStore&) = delete;

    // Each getter gives nullopt when the key is missing or holds another type (or, for numbers,
    // a value the type cannot hold).
    std::optional<bool> findBool(std::string_view key) const;
    std::optional<int> findInt(std::string_view key) const;
    std::optional<float> findFloat(std::string_view key) const;
    std::optional<std::string> findString(std::string_view key) const;

    // Setting a key to the value and type it already holds changes nothing.
    void set(std::string_view key, nlohmann::json value);
    bool has(std::string_view key) const;
    void erase(std::string_view key);
    void clear();

    // Writes the file once if anything changed. A failed write is logged once (until a write
    // succeeds again); the data stays in memory and the next change tries again.
    void flush();

  private:
    const nlohmann::json* find(std::string_view key) const;

    std::filesystem::path file_;
    Durability durability_;
    nlohmann::json data_;
    bool dirty_ = false;
    bool writeFailing_ = false;
};

}  // namespace engine
