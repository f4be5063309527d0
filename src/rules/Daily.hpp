// The daily game: one game a day that every player gets alike. Its seed is made from the date in
// UTC alone, by a mix fixed here (no library hash, no locale), and it starts with the coins a new
// player holds, so that the same date and the same actions give the same game on every platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <rules/Game.hpp>

namespace rules {

// The coins a daily game starts with: what a new player holds.
inline constexpr int kDailyPurse = 100;

// A day of the proleptic Gregorian calendar, years 1 to 9999.
struct Date {
    int year = 1970;
    int month = 1;
    int day = 1;

    // As YYYY-MM-DD.
    std::string text() const;

    bool operator==(const Date&) const = default;
};

// A date read from text, or why the text is none.
struct DateRead {
    std::optional<Date> date;
    std::string problem;  // says what was expected; never repeats the text itself
};

// Accepts exactly YYYY-MM-DD (ten characters, ASCII digits, a day that exists in that month);
// refuses anything else, trailing text and spaces included.
DateRead parseDate(std::string_view text);

// The day `daysSinceEpoch` days after 1970-01-01 (negative: before it), clamped to years 1-9999.
Date dateFromDays(std::int64_t daysSinceEpoch);

// The number of days from 1970-01-01 to `date` (negative before it): dateFromDays' inverse.
std::int64_t daysSinceEpoch(const Date& date);

// The seed of the day's game: FNV-1a (64 bit) over the ten bytes of `date.text()`, then
// splitmix64's finalizer, so that neighbouring dates give seeds far apart.
std::uint64_t dailySeed(const Date& date);

// The day's game as newGame starts it: the day's seed and the daily purse. A restart draws its
// first compound.
GameState dailyGame(const Settings& settings, const Date& date);

}  // namespace rules
