// The rules for typed numbers, shared by the command line and scenario scripts, and how typed
// text is shown back in messages.
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include <engine/core/UserText.hpp>

TEST(UserText, a_seed_is_any_unsigned_decimal_up_to_two_to_the_64_and_nothing_else) {
    struct Case {
        std::string text;
        bool ok;
        std::uint64_t value;
    };
    // The largest accepted value is 2^64 - 1. One more would wrap to 0 in 64 bits, so it has to be
    // refused. Leading zeros are allowed and don't mean octal.
    const Case cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"007", true, 7},
        {"18446744073709551615", true, 18446744073709551615ull},
        {"18446744073709551616", false, 0},
        {"-1", false, 0},
        {"+1", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {" 1", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        const engine::Parsed<std::uint64_t> seed = engine::parseSeed(c.text);
        EXPECT_EQ(seed.ok(), c.ok) << c.text;
        // The value is compared for refused text too, so a failed parse must leave 0 and not the
        // digits read so far.
        EXPECT_EQ(seed.value, c.value) << c.text;
    }
    EXPECT_EQ(engine::parseSeed("-1").error,
              "expected a whole number from 0 to 18446744073709551615, got '-1'");
}

TEST(UserText, a_whole_number_must_be_written_as_one_and_lie_in_its_range) {
    struct Case {
        std::string text;
        bool ok;
    };
    // Both ends of the range are included. The 23-digit number is too large for 64 bits and must
    // fail rather than wrap into the range.
    const Case cases[] = {
        {"1", true},        {"1000000", true}, {"0", false},
        {"1000001", false}, {"abc", false},    {"1.0", false},
        {"-5", false},      {"", false},       {"99999999999999999999999", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::parseWholeNumber(c.text, 1, 1000000).ok(), c.ok) << c.text;
    }
    // The minus sign itself is accepted. The same text fails above only because that range starts
    // at 1.
    EXPECT_EQ(engine::parseWholeNumber("-5", -10, 10).value, -5);
    EXPECT_EQ(engine::parseWholeNumber("abc", 1, 1000000).error,
              "expected a whole number from 1 to 1000000, got 'abc'");
}

TEST(UserText, a_decimal_is_finite_and_plainly_written) {
    struct Case {
        std::string text;
        bool ok;
        double value;
    };
    // 1e400 is beyond the largest double, about 1.8e308, and is refused instead of becoming
    // infinity. Trailing characters, an exponent without digits and a decimal comma fail as well.
    const Case cases[] = {
        {"0", true, 0.0},      {"-0", true, 0.0},     {"2.5", true, 2.5},   {".5", true, 0.5},
        {"5.", true, 5.0},     {"+1e2", true, 100.0}, {"1E-2", true, 0.01}, {"1e300", true, 1e300},
        {"1e400", false, 0.0}, {"nan", false, 0.0},   {"inf", false, 0.0},  {"-inf", false, 0.0},
        {"0x1p3", false, 0.0}, {"1e", false, 0.0},    {".", false, 0.0},    {"1 ", false, 0.0},
        {"1,5", false, 0.0},   {"", false, 0.0},
    };
    for (const Case& c : cases) {
        const engine::Parsed<double> number = engine::parseDecimal(c.text);
        EXPECT_EQ(number.ok(), c.ok) << c.text;
        // This comparison treats 0 and -0 as equal, so the sign of a parsed -0 isn't checked.
        EXPECT_DOUBLE_EQ(number.value, c.value) << c.text;
    }
}

TEST(UserText, seconds_to_quit_after_are_positive_finite_and_at_most_the_limit) {
    for (const char* text : {"0.5", "1", "86400"}) {
        EXPECT_TRUE(engine::parsePositiveSeconds(text, 86400).ok()) << text;
    }
    // Text that isn't a number and numbers out of range share one message. Zero is refused, while
    // the limit itself is accepted above.
    for (const char* text : {"0", "-1", "nan", "inf", "86400.5", "1e300", "x"}) {
        EXPECT_EQ(engine::parsePositiveSeconds(text, 86400).error,
                  "expected a number of seconds greater than 0 and at most 86400, got '" +
                      std::string(text) + "'")
            << text;
    }
}

TEST(UserText, text_in_messages_has_control_bytes_escaped_and_long_text_cut) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // The explicit length keeps the embedded zero byte, where a plain literal would end. Forty
    // bytes are shown whole, but longer text is cut to 32 at most, and the count gives the full
    // length: 31 + 2 + 20 = 53, as 'é' takes two bytes in UTF-8.
    const Case cases[] = {
        {"plain", "plain"},
        {std::string("a\0b", 3), "a\\0b"},
        {"tab\there\r\n", "tab\\there\\r\\n"},
        {"\x1b[1m\x7f", "\\x1b[1m\\x7f"},
        {"é", "é"},
        {std::string(40, '9'), std::string(40, '9')},
        {std::string(300, '9'), std::string(32, '9') + "... (300 bytes)"},
        // A cut never splits a character: the 'é' that would straddle byte 32 goes whole.
        {std::string(31, 'a') + "é" + std::string(20, 'b'),
         std::string(31, 'a') + "... (53 bytes)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::shown(c.text), c.shown) << c.text;
    }
    // Quoting escapes as well, so a lone zero byte shows up as visible text between the quotes.
    EXPECT_EQ(engine::quoted(std::string("\0", 1)), "'\\0'");
}
