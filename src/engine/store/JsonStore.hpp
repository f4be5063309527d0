// The flat JSON object behind a store, tied to its file: loaded when the store is made, changed in
// memory, and written whole by flush() when something changed since the last successful write.
// Values are kept as the file held them; a reader that cannot give a value as its type treats it as
// broken then, since only the caller knows which type a key should hold. The typed stores
// (KeyValueStore.hpp) are built on it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <engine/store/FlatJson.hpp>
#include <engine/store/JsonFile.hpp>
#include <engine/store/RetryPacing.hpp>

namespace engine {

class JsonStore {
  public:
    // Loads `file` (see loadStoreFile); `kinds` are the kinds of value the file may hold.
    JsonStore(std::filesystem::path file, Durability durability, ValueKinds kinds);
    // Writes what was not flushed yet, so that changes made after the last frame are not lost.
    ~JsonStore();
    JsonStore(const JsonStore&) = delete;
    JsonStore& operator=(const JsonStore&) = delete;

    // Each reader gives nullopt for a missing key. A value it cannot give as its type is broken:
    // it is discarded (see discardBrokenValue) and reads as nullopt too.
    std::optional<bool> readBool(std::string_view key);
    // A whole number within int's range; a number written with a point (780.0) counts.
    std::optional<int> readInt(std::string_view key);
    // Any number within float's range.
    std::optional<float> readFloat(std::string_view key);
    std::optional<std::string> readString(std::string_view key);

    // Setting a key to the value and type it already holds changes nothing.
    void set(std::string_view key, nlohmann::json value);
    bool has(std::string_view key) const;
    void erase(std::string_view key);
    void clear();

    // Drops the value of `key` as broken; `problem` completes "the value V of KEY ..." (such as
    // "is below zero"). Logs a warning naming the key and the value and, when the value came from
    // the file, keeps a copy of the file as it was read (one copy per load, see keepCopyAside).
    // The next write leaves the value out, so it is never written back, and nothing is lost
    // without a trace. A missing key is left alone.
    void discardBrokenValue(std::string_view key, std::string_view problem);

    // Writes the file once if anything changed since the last write that succeeded. A failed
    // write is logged once (until a write succeeds again) and the data stays in memory. The next
    // change is tried at the next flush; without one, retries are paced by RetryPacing.
    void flush();

    // Whether something changed since the last write that succeeded.
    bool hasUnwrittenChanges() const { return dirty_; }
    // Forgets every change since the last write that succeeded (or since the load): for a change
    // that must not reach the file without another file it belongs with.
    void discardUnwrittenChanges();
    // Every value the store holds now.
    const nlohmann::json& values() const { return data_; }
    // Replaces every value by those of `values`, a flat object of the store's kinds; anything
    // else is refused (nothing changes) and the reason returned.
    std::optional<std::string> replaceAll(const nlohmann::json& values);

    // Why the last write failed; empty after a successful write and before the first one.
    const std::optional<std::string>& writeError() const { return writeError_; }
    // How many writes have succeeded since the store was made.
    std::uint64_t writes() const { return writes_; }

  private:
    template <typename T, typename Convert>
    std::optional<T> read(std::string_view key, Convert convert, std::string_view wanted);
    bool cameFromTheFile(std::string_view key) const;
    void changed();
    void write();

    std::filesystem::path file_;
    Durability durability_;
    ValueKinds kinds_;
    nlohmann::json data_;
    nlohmann::json written_;   // the values as the file holds them (last written or loaded)
    nlohmann::json loaded_;    // the values as the file held them when loaded
    std::string loadedBytes_;  // the file as it was read, for a copy of it when a value is broken
    std::optional<std::filesystem::path> brokenCopy_;  // that copy, once made
    std::optional<std::string> writeRefusal_;          // why the file must not be written over
    std::optional<std::string> writeError_;
    bool dirty_ = false;
    RetryPacing retries_;
    std::uint64_t writes_ = 0;
};

}  // namespace engine
