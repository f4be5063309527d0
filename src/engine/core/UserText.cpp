/*
 * Turns user-typed text into numbers and into text fit for messages. Each parser checks the whole
 * text, returns the value on success, and on failure returns zero with a filled error, which is
 * what ok() tests. Digit runs are measured by one shared helper, and error messages quote the
 * input through the same escaping and cutting. parsePositiveSeconds builds on parseDecimal and
 * adds a range.
 */
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <engine/core/UserText.hpp>

namespace engine {

namespace {

// The limit is above the cut, so text of 33 to 40 bytes is shown whole and a cut leaves out at
// least 9 bytes.
constexpr std::size_t kLongestShown = 40;
constexpr std::size_t kCutShown = 32;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Counts digits from `at` and returns 0 when `at` is at or past the end, so callers need no bounds
// check.
std::size_t digitsFrom(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    return end - at;
}

// The decimal grammar parseDecimal accepts.
bool isDecimal(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    const std::size_t whole = digitsFrom(text, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = digitsFrom(text, at + 1);
        at += 1 + fraction;
    }
    // One side of the point may be empty: "5." and ".5" pass, while "." and "-" fail here.
    if (whole + fraction == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const std::size_t exponent = digitsFrom(text, at);
        if (exponent == 0) {
            return false;
        }
        at += exponent;
    }
    // Leftover text fails: in "1.5e3x" the scan stops at 5 of 6 characters.
    return at == text.size();
}

std::string got(std::string_view text) {
    return ", got " + quoted(text);
}

}  // namespace

std::string shown(std::string_view text) {
    std::string_view kept = text;
    if (text.size() > kLongestShown) {
        std::size_t cut = kCutShown;
        // Never split a UTF-8 sequence: back up over continuation bytes.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        kept = text.substr(0, cut);
    }
    std::string out;
    for (const char c : kept) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\0':
                out += "\\0";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    // Holds a backslash, an x, two hex digits and the terminator. Bytes from 0x80
                    // up are not escaped, so UTF-8 text stays readable.
                    char escaped[5];
                    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    // The size reported is that of the input, before cutting and escaping.
    if (kept.size() < text.size()) {
        out += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

std::string quoted(std::string_view text) {
    return "'" + shown(text) + "'";
}

Parsed<std::uint64_t> parseSeed(std::string_view text) {
    Parsed<std::uint64_t> result;
    const bool digitsOnly = !text.empty() && digitsFrom(text, 0) == text.size();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result.value);
    // from_chars stops at the first non-digit and reports success for "12ab", hence the check of
    // the whole text; a number of 2^64 or more comes back as an error.
    if (!digitsOnly || error != std::errc{} || end != text.data() + text.size()) {
        result.value = 0;
        result.error = "expected a whole number from 0 to " +
                       std::to_string(std::numeric_limits<std::uint64_t>::max()) + got(text);
    }
    return result;
}

Parsed<long long> parseWholeNumber(std::string_view text, long long low, long long high) {
    Parsed<long long> result;
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    // A lone "-" has no digits after the sign and fails, as does a leading "+".
    const bool shaped = text.size() > sign && digitsFrom(text, sign) == text.size() - sign;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result.value);
    if (!shaped || error != std::errc{} || end != text.data() + text.size() || result.value < low ||
        result.value > high) {
        result.value = 0;
        result.error = "expected a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high) + got(text);
    }
    return result;
}

Parsed<double> parseDecimal(std::string_view text) {
    Parsed<double> result;
    // The grammar is checked first because strtod itself takes leading spaces, "inf", "nan" and
    // hexadecimal.
    if (isDecimal(text)) {
        // strtod needs a terminated string, which a string_view doesn't promise.
        const std::string copy(text);
        result.value = std::strtod(copy.c_str(), nullptr);
        // "1e999" fits the grammar but overflows to infinity, so it is refused here.
        if (std::isfinite(result.value)) {
            return result;
        }
    }
    result.value = 0.0;
    result.error = "expected a number" + got(text);
    return result;
}

Parsed<double> parsePositiveSeconds(std::string_view text, double maxSeconds) {
    Parsed<double> result = parseDecimal(text);
    if (!result.ok() || result.value <= 0.0 || result.value > maxSeconds) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", maxSeconds);
        result.value = 0.0;
        // Replaces parseDecimal's message, so malformed and out-of-range text both get the one
        // that names the limit.
        result.error = std::string("expected a number of seconds greater than 0 and at most ") +
                       limit + got(text);
    }
    return result;
}

}  // namespace engine
