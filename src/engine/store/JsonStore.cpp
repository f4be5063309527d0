/*
 * Holds a store's values in memory, hands them out by type and decides when the file is rewritten.
 * data_ is what callers see, written_ is the state of the last successful write or of the load,
 * and loaded_ stays as it was read, to tell the file's own values from later ones. Edits end in
 * changed(), which marks the store dirty; flush() or the destructor then passes data_ to write().
 * Reading can be an edit too, because a value that does not convert is erased.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <engine/core/Log.hpp>
#include <engine/store/JsonStore.hpp>

namespace engine {

namespace {

using json = nlohmann::json;

std::optional<bool> boolFrom(const json& value) {
    return value.is_boolean() ? std::optional<bool>(value.get<bool>()) : std::nullopt;
}

std::optional<int> intFrom(const json& value) {
    // The parser keeps non-negative whole numbers unsigned, so one too large for int64 is possible.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return std::in_range<int>(number) ? std::optional<int>(static_cast<int>(number))
                                          : std::nullopt;
    }
    // Also true for unsigned numbers, so the unsigned case has to come first: read as int64,
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return std::in_range<int>(number) ? std::optional<int>(static_cast<int>(number))
                                          : std::nullopt;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        const bool whole = std::trunc(number) == number;
        // Casting a double beyond int's range is undefined, so the range is checked first. 780.0
        // gives 780, while 780.5 is not whole and 3e9 is too large.
        if (whole && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

std::optional<float> floatFrom(const json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // A double can be finite and still not fit: 1e39 is refused because float ends near 3.4e38.
    // Numbers within the range are rounded to a float.
    if (!std::isfinite(number) ||
        std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<std::string> stringFrom(const json& value) {
    return value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
}

// JSON equality treats 1 and 1.0 as equal, so the type is compared too.
bool sameValue(const json& a, const json& b) {
    return a.type() == b.type() && a == b;
}

}  // namespace

JsonStore::JsonStore(std::filesystem::path file, Durability durability, ValueKinds kinds)
    : file_(std::move(file)), durability_(durability), kinds_(kinds) {
    LoadedStoreFile loaded = loadStoreFile(file_, kinds);
    data_ = loaded.values;
    written_ = loaded.values;
    loaded_ = std::move(loaded.values);
    loadedBytes_ = std::move(loaded.bytes);
    writeRefusal_ = std::move(loaded.writeRefusal);
}

JsonStore::~JsonStore() {
    // Calls write() directly, because flush() would skip it while a retry is not yet due.
    if (dirty_) {
        write();
    }
}

template <typename T, typename Convert>
std::optional<T> JsonStore::read(std::string_view key, Convert convert, std::string_view wanted) {
    const auto it = data_.find(key);
    if (it == data_.end()) {
        return std::nullopt;
    }
    if (std::optional<T> value = convert(*it)) {
        return value;
    }
    // Erases the value and marks the store dirty, so asking readInt() for a key that holds "abc"
    // leads to the next write leaving that key out. `wanted` completes the phrase "is not ...".
    discardBrokenValue(key, "is not " + std::string(wanted));
    return std::nullopt;
}

std::optional<bool> JsonStore::readBool(std::string_view key) {
    return read<bool>(key, boolFrom, "true or false");
}

std::optional<int> JsonStore::readInt(std::string_view key) {
    return read<int>(key, intFrom, "a whole number within the range of int");
}

std::optional<float> JsonStore::readFloat(std::string_view key) {
    return read<float>(key, floatFrom, "a number within the range of float");
}

std::optional<std::string> JsonStore::readString(std::string_view key) {
    return read<std::string>(key, stringFrom, "a string");
}

void JsonStore::set(std::string_view key, json value) {
    // Without this check, setting an unchanged value every frame would rewrite the file every
    // frame.
    if (const auto it = data_.find(key); it != data_.end() && sameValue(*it, value)) {
        return;
    }
    data_[std::string(key)] = std::move(value);
    changed();
}

bool JsonStore::has(std::string_view key) const {
    return data_.contains(key);
}

void JsonStore::erase(std::string_view key) {
    if (const auto it = data_.find(key); it != data_.end()) {
        data_.erase(it);
        changed();
    }
}

void JsonStore::clear() {
    if (!data_.empty()) {
        data_ = json::object();
        changed();
    }
}

// Compares values, not history: a key set to something else since the load no longer counts, but
// one set back to the loaded value and type does.
bool JsonStore::cameFromTheFile(std::string_view key) const {
    const auto loaded = loaded_.find(key);
    const auto now = data_.find(key);
    return loaded != loaded_.end() && now != data_.end() && sameValue(*loaded, *now);
}

void JsonStore::discardBrokenValue(std::string_view key, std::string_view problem) {
    const auto it = data_.find(key);
    if (it == data_.end()) {
        return;
    }
    std::string message = "'" + file_.string() + "': the value " + shortJson(*it) + " of " +
                          shortJson(std::string(key)) + " " + std::string(problem);
    // A value set since the load is not in the bytes that were read, so a copy of them would not
    // preserve it.
    if (cameFromTheFile(key)) {
        if (!brokenCopy_) {
            const KeptCopy copy = keepCopyAside(file_, loadedBytes_);
            if (copy.error.empty()) {
                brokenCopy_ = copy.path;
                // The bytes are released only once the copy exists; after a failure they stay, so
                // the next broken value tries again.
                loadedBytes_.clear();
            } else {
                message += "; could not keep a copy of the file (" + copy.error + ")";
            }
        }
        if (brokenCopy_) {
            message += "; the file as it was read is kept as " + brokenCopy_->filename().string();
        }
    }
    log::warning(message + "; the default is used instead");
    // Erased last, since the message and cameFromTheFile() both need the value still in place.
    data_.erase(it);
    changed();
}

void JsonStore::discardUnwrittenChanges() {
    // A broken value that was dropped but not yet written out comes back here; the next read drops
    // it again, and brokenCopy_ prevents a second copy.
    data_ = written_;
    dirty_ = false;
}

std::optional<std::string> JsonStore::replaceAll(const json& values) {
    // Going through text and the parser applies the same rules as loading a file. A NaN, for
    // example, is dumped as null and therefore refused.
    FlatJsonResult checked =
        parseFlatObject(values.dump(-1, ' ', false, json::error_handler_t::replace), kinds_);
    if (!checked.ok()) {
        return checked.failure;
    }
    if (data_ != checked.object) {
        data_ = std::move(checked.object);
        changed();
    }
    return std::nullopt;
}

void JsonStore::changed() {
    dirty_ = true;
    retries_.changed();
}

void JsonStore::flush() {
    if (!dirty_) {
        return;
    }
    if (retries_.due()) {
        write();
    }
}

void JsonStore::write() {
    // A refusal stands in for the result of a write, so the file is not touched.
    const std::optional<std::string> failure =
        writeRefusal_ ? writeRefusal_ : writeJsonFileAtomically(file_, data_, durability_);
    // writeError_ still holds the previous outcome here, so only the first failure in a row is
    // logged; it must be tested before it is updated.
    if (failure && !writeError_) {
        log::error(*failure + "; changes are kept in memory only");
    }
    writeError_ = failure;
    // A refusal holds until the store is made again, so it is not retried.
    dirty_ = failure && !writeRefusal_;
    // After a refusal neither branch runs: dirty_ is already false, and written_ keeps its old
    // values.
    if (!failure) {
        written_ = data_;
        ++writes_;
        retries_.succeeded();
    } else if (dirty_) {
        retries_.failed();
    }
}

}  // namespace engine
