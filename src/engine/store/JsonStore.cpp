#include <cmath>
#include <limits>
#include <utility>

#include <engine/core/Log.hpp>
#include <engine/store/JsonStore.hpp>

namespace engine {

JsonStore::JsonStore(std::filesystem::path file, Durability durability)
    : file_(std::move(file)),
      durability_(durability),
      data_(loadJsonFile(file_).value_or(nlohmann::json::object())) {}

JsonStore::~JsonStore() {
    flush();
}

const nlohmann::json* JsonStore::find(std::string_view key) const {
    const auto it = data_.find(key);
    return it == data_.end() ? nullptr : &*it;
}

std::optional<bool> JsonStore::findBool(std::string_view key) const {
    const nlohmann::json* value = find(key);
    if (value == nullptr || !value->is_boolean()) {
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<int> JsonStore::findInt(std::string_view key) const {
    const nlohmann::json* value = find(key);
    if (value == nullptr || !value->is_number_integer()) {
        return std::nullopt;
    }
    // The parser keeps non-negative numbers unsigned, so a number too large for int64 is possible.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        return std::in_range<int>(number) ? std::optional<int>(static_cast<int>(number))
                                          : std::nullopt;
    }
    const auto number = value->get<std::int64_t>();
    return std::in_range<int>(number) ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
}

std::optional<float> JsonStore::findFloat(std::string_view key) const {
    const nlohmann::json* value = find(key);
    if (value == nullptr || !value->is_number_float()) {
        return std::nullopt;
    }
    const auto number = value->get<double>();
    if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<std::string> JsonStore::findString(std::string_view key) const {
    const nlohmann::json* value = find(key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

void JsonStore::set(std::string_view key, nlohmann::json value) {
    // JSON equality treats 1 and 1.0 as equal, so the type is compared too.
    if (const nlohmann::json* old = find(key);
        old != nullptr && old->type() == value.type() && *old == value) {
        return;
    }
    data_[std::string(key)] = std::move(value);
    dirty_ = true;
}

bool JsonStore::has(std::string_view key) const {
    return find(key) != nullptr;
}

void JsonStore::erase(std::string_view key) {
    if (const auto it = data_.find(key); it != data_.end()) {
        data_.erase(it);
        dirty_ = true;
    }
}

void JsonStore::clear() {
    if (!data_.empty()) {
        data_ = nlohmann::json::object();
        dirty_ = true;
    }
}

void JsonStore::flush() {
    if (!dirty_) {
        return;
    }
    dirty_ = false;
    const std::optional<std::string> failure = writeJsonFileAtomically(file_, data_, durability_);
    if (failure && !writeFailing_) {
        log::error(*failure + "; changes are kept in memory only");
    }
    writeFailing_ = failure.has_value();
}

}  // namespace engine
