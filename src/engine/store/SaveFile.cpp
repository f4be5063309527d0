/*
 * Passes each call on the save file to store_, for booleans, integers, floats and strings. The
 * getters ask for an optional of the wanted type and fall back to the caller's default when it is
 * empty.
 */
#include <cmath>
#include <utility>

#include <engine/store/SaveFile.hpp>

namespace engine {

SaveFile::SaveFile(std::filesystem::path file, Durability durability)
    : store_(std::move(file), durability) {}

bool SaveFile::getBool(std::string_view key, bool defaultValue) const {
    // A stored false is a value, not an empty result, so it is returned even when defaultValue is
    // true.
    return store_.findBool(key).value_or(defaultValue);
}

void SaveFile::setBool(std::string_view key, bool value) {
    store_.set(key, value);
}

int SaveFile::getInt(std::string_view key, int defaultValue) const {
    return store_.findInt(key).value_or(defaultValue);
}

void SaveFile::setInt(std::string_view key, int value) {
    store_.set(key, value);
}

float SaveFile::getFloat(std::string_view key, float defaultValue) const {
    return store_.findFloat(key).value_or(defaultValue);
}

void SaveFile::setFloat(std::string_view key, float value) {
    store_.set(key, std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr));
}

std::string SaveFile::getString(std::string_view key, std::string_view defaultValue) const {
    // The default is built as a std::string before value_or() runs, so it is copied even when the
    // key has a value.
    return store_.findString(key).value_or(std::string(defaultValue));
}

void SaveFile::setString(std::string_view key, std::string_view value) {
    store_.set(key, value);
}

bool SaveFile::hasKey(std::string_view key) const {
    return store_.has(key);
}

void SaveFile::deleteKey(std::string_view key) {
    store_.erase(key);
}

void SaveFile::deleteAll() {
    store_.clear();
}

void SaveFile::flush() {
    store_.flush();
}

}  // namespace engine
