#include <cmath>
#include <cstddef>
#include <utility>

#include <engine/store/FlatJson.hpp>

namespace engine {

namespace {

using json = nlohmann::json;

// The parser's event handler: collects the object's members and stops the parse at the first
// event that the flat shape does not allow.
class FlatObjectReader {
  public:
    explicit FlatObjectReader(ValueKinds kinds) : kinds_(kinds) {}

    bool null() { return refuse("null"); }
    bool boolean(bool value) { return kinds_.booleans ? keep(value) : refuse("a boolean"); }
    bool number_integer(json::number_integer_t value) {
        return kinds_.numbers ? keep(value) : refuse("a number");
    }
    bool number_unsigned(json::number_unsigned_t value) {
        return kinds_.numbers ? keep(value) : refuse("a number");
    }
    bool number_float(json::number_float_t value, const json::string_t&) {
        if (!std::isfinite(value)) {
            return refuse("a number too large to keep");
        }
        return kinds_.numbers ? keep(value) : refuse("a number");
    }
    bool string(json::string_t& value) {
        return kinds_.strings ? keep(std::move(value)) : refuse("a string");
    }
    // Binary values exist only in binary formats, never in JSON text.
    bool binary(json::binary_t&) { return refuse("binary data"); }

    bool start_object(std::size_t) {
        if (inObject_) {
            return refuse("an object");
        }
        inObject_ = true;
        return true;
    }
    bool key(json::string_t& name) {
        key_ = std::move(name);
        return true;
    }
    bool end_object() {
        inObject_ = false;
        done_ = true;
        return true;
    }
    bool start_array(std::size_t) { return refuse("an array"); }
    // Never reached: every array is refused where it starts.
    bool end_array() { return false; }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        failure_ = "it is not valid JSON";
        return false;
    }

    FlatJsonResult result() && {
        if (failure_.empty() && !done_) {
            failure_ = "it is not valid JSON";
        }
        return {failure_.empty() ? std::move(object_) : json(), std::move(failure_)};
    }

  private:
    bool keep(json value) {
        if (!inObject_) {
            return refuse("a value");
        }
        object_[key_] = std::move(value);
        return true;
    }

    // `what` names the refused value; outside the object, whatever comes is the top level.
    bool refuse(std::string_view what) {
        if (!inObject_) {
            failure_ = "its top level is not an object";
        } else {
            failure_ = "the value of " + shortJson(key_) + " is " + std::string(what) +
                       ", which this file does not hold";
        }
        return false;
    }

    ValueKinds kinds_;
    json object_ = json::object();
    std::string key_;
    std::string failure_;
    bool inObject_ = false;
    bool done_ = false;
};

// Whether `byte` continues a UTF-8 sequence rather than starting a character.
bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

FlatJsonResult parseFlatObject(std::string_view bytes, ValueKinds kinds) {
    FlatObjectReader reader(kinds);
    json::sax_parse(bytes, &reader);
    return std::move(reader).result();
}

std::string shortJson(const nlohmann::json& value) {
    constexpr std::size_t kept = 40;
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() <= kept) {
        return text;
    }
    std::size_t cut = kept;
    while (cut > 0 && continuesCharacter(text[cut])) {
        --cut;
    }
    text.resize(cut);
    return text + "...";
}

}  // namespace engine
