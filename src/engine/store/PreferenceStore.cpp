/*
 * Passes each call on the player's preferences to store_ and turns an empty result into the
 * caller's default.
 */
#include <utility>

#include <engine/store/PreferenceStore.hpp>

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path file, Durability durability)
    : store_(std::move(file), durability) {}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    // The default stands in for an empty result only, so a stored 0 is returned as 0 even when
    // defaultValue is 5.
    return store_.findInt(key).value_or(defaultValue);
}

void PreferenceStore::setInt(std::string_view key, int value) {
    store_.set(key, value);
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    // value_or() needs a std::string, which a string_view does not convert to implicitly.
    return store_.findString(key).value_or(std::string(defaultValue));
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    store_.set(key, value);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return store_.has(key);
}

void PreferenceStore::deleteKey(std::string_view key) {
    store_.erase(key);
}

void PreferenceStore::deleteAll() {
    store_.clear();
}

void PreferenceStore::flush() {
    store_.flush();
}

}  // namespace engine
