// Reading what a user types (on the command line, in scenario scripts, in the page's arguments):
// one rule per kind of number, each with a message that says what was expected, and a way to show
// the text that came without flooding the terminal (long text is cut, control bytes are escaped).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// `text` for a message: control bytes escaped (\0, \t, \n, \r, \xNN), and text longer than 40
// bytes cut to its first 32 with a note of its full length.
std::string shown(std::string_view text);
// shown(text) in single quotes.
std::string quoted(std::string_view text);

// A parsed value, or what is wrong with the text ("expected ..., got '...'").
template <class T>
struct Parsed {
    T value{};
    std::string error;
    bool ok() const { return error.empty(); }
};

// A seed: a whole decimal number from 0 to 2^64 - 1, digits only. The same rule for --seed and
// for a script's `seed`, so that no value wraps silently.
Parsed<std::uint64_t> parseSeed(std::string_view text);
// A whole decimal number from `low` to `high`: an optional minus sign, then digits.
Parsed<long long> parseWholeNumber(std::string_view text, long long low, long long high);
// A finite decimal number: an optional sign, digits with an optional fraction, an optional
// exponent. No "nan", "inf", hexadecimal or spaces.
Parsed<double> parseDecimal(std::string_view text);
// A number of seconds greater than 0 and at most `maxSeconds`.
Parsed<double> parsePositiveSeconds(std::string_view text, double maxSeconds);

}  // namespace engine
