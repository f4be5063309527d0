// The fuzz target of a typed store: any bytes stand in its file, the store is opened on them,
// every key found is read through one of the store's getters, and the store is closed. Checked:
// a getter gives the file's value or, when it drops the value as broken, the default; nothing is
// lost (the file is unchanged, or its bytes are kept beside it); what the store writes back reads
// again as the same values; and no temporary file is left behind.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/store/FlatJson.hpp>
#include <engine/store/JsonFile.hpp>

#include "FuzzSupport.hpp"

namespace fuzz {

template <typename Store>
using StoreReader = std::function<void(Store&, const std::string&, const nlohmann::json&)>;

// A getter's result: the file's value while the key is kept, the default once it was dropped.
template <typename Store, typename T>
void checkRead(const Store& store, const std::string& key, const T& got, const T& expected,
               const T& fallback) {
    check(store.hasKey(key) ? got == expected : got == fallback,
          "a getter gives the file's value, or the default when it drops the value");
}

// One reader per getter the store has.
template <typename Store>
std::vector<StoreReader<Store>> storeReaders() {
    using nlohmann::json;
    std::vector<StoreReader<Store>> readers;
    if constexpr (requires(Store & store) { store.getBool(""); }) {
        readers.emplace_back([](Store& store, const std::string& key, const json& value) {
            const bool got = store.getBool(key, true);
            checkRead(store, key, got, value.is_boolean() && value.get<bool>(), true);
        });
    }
    if constexpr (requires(Store & store) { store.getInt(""); }) {
        readers.emplace_back([](Store& store, const std::string& key, const json& value) {
            constexpr int fallback = -7;
            const int got = store.getInt(key, fallback);
            check(!store.hasKey(key) || value.is_number(), "only a number reads as an int");
            checkRead(store, key, json(got), store.hasKey(key) ? value : json(fallback),
                      json(fallback));
        });
    }
    if constexpr (requires(Store & store) { store.getFloat(""); }) {
        readers.emplace_back([](Store& store, const std::string& key, const json& value) {
            constexpr float fallback = -7.5f;
            const float got = store.getFloat(key, fallback);
            check(!store.hasKey(key) || value.is_number(), "only a number reads as a float");
            // Kept, the value is within float's range, so the conversion is defined.
            checkRead(store, key, got,
                      store.hasKey(key) ? static_cast<float>(value.get<double>()) : fallback,
                      fallback);
        });
    }
    if constexpr (requires(Store & store) { store.getString(""); }) {
        readers.emplace_back([](Store& store, const std::string& key, const json& value) {
            const std::string fallback = "\x01 default";
            const std::string got = store.getString(key, fallback);
            checkRead(store, key, got, value.is_string() ? value.get<std::string>() : fallback,
                      fallback);
        });
    }
    return readers;
}

// Whether a file in the scratch folder other than `file` holds exactly `bytes`.
inline bool keptAside(const std::filesystem::path& file, std::string_view bytes) {
    for (const auto& entry : std::filesystem::directory_iterator(scratchFolder())) {
        if (entry.path() != file && readFile(entry.path()) == bytes) {
            return true;
        }
    }
    return false;
}

template <typename Store>
int fuzzStore(std::string_view bytes, engine::ValueKinds kinds) {
    static const std::vector<StoreReader<Store>> readers = storeReaders<Store>();
    clearScratchFolder();
    const std::filesystem::path file = scratchFolder() / std::string(Store::defaultFileName);
    writeFile(file, bytes);
    const engine::FlatJsonResult parsed = engine::parseFlatObject(bytes, kinds);
    {
        Store store(file, engine::Durability::Throwaway);
        for (const auto& [key, value] : parsed.object.items()) {
            check(store.hasKey(key), "every key of a sound file is loaded");
            readers[std::hash<std::string>{}(key) % readers.size()](store, key, value);
        }
    }
    const bool present = std::filesystem::exists(file);
    check((present && readFile(file) == bytes) || keptAside(file, bytes),
          "the bytes of the file are never lost");
    const std::string_view name = Store::defaultFileName;
    for (const auto& entry : std::filesystem::directory_iterator(scratchFolder())) {
        const std::string entryName = entry.path().filename().string();
        check(entryName == name || entryName.starts_with(std::string(name) + ".broken-"),
              "only the file and copies of it are left in the folder");
    }
    if (present) {
        const engine::FlatJsonResult reread = engine::parseFlatObject(readFile(file), kinds);
        check(reread.ok(), "what the store writes reads back");
        for (const auto& [key, value] : reread.object.items()) {
            // Compared as JSON compares: -0 read as a signed 0 comes back as an unsigned one.
            check(parsed.ok() && parsed.object.contains(key) && parsed.object[key] == value,
                  "a value written back is the value read");
        }
    }
    return 0;
}

}  // namespace fuzz
