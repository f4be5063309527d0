// Reads the one shape of JSON the stores write: a single object whose values are scalars of the
// kinds a store holds. Anything else (nesting, arrays, null, a value of another kind) is refused
// as soon as the parser meets it, so a deeply nested or huge hostile file costs neither stack nor
// memory, and nothing the stores would not write is ever kept and written back.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The kinds of value a store holds besides its keys, which are always strings.
struct ValueKinds {
    bool booleans = false;
    bool numbers = false;
    bool strings = false;
};

struct FlatJsonResult {
    nlohmann::json object;  // the object when ok()
    std::string failure;    // otherwise why, e.g. "it is not valid JSON"
    bool ok() const { return failure.empty(); }
};

// Parses `bytes` as one JSON object of scalars of `kinds`. A key given twice keeps its last value,
// as the usual JSON reading does.
FlatJsonResult parseFlatObject(std::string_view bytes, ValueKinds kinds);

// The value written as JSON for a log line: one line, cut after about 40 bytes.
std::string shortJson(const nlohmann::json& value);

}  // namespace engine
