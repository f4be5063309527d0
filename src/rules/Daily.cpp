/*
 * Converts days between text, dates and day counts, and turns a date into the seed of a game. The
 * seed is hashed from the date's own text, so the separators and the zero padding are part of it:
 * changing either would change the daily games. Parsing checks shape, year, month and day in that
 * order, and each step relies on the ones before.
 */
#include <rules/Daily.hpp>

namespace rules {

namespace {

bool leapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table. February has 29 days in 2000 but 28 in 1900.
int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// The number written by `count` ASCII digits from `at`; -1 when one is not a digit.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!digit(text[i])) {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Appends `value` as `count` digits, with leading zeros.
void appendDigits(std::string& out, int value, int count) {
    std::string digits(static_cast<std::size_t>(count), '0');
    // Fills from the right until the value or the room runs out: 7 in two places gives 07.
    for (std::size_t i = digits.size(); i > 0 && value > 0; --i, value /= 10) {
        digits[i - 1] = static_cast<char>('0' + value % 10);
    }
    out += digits;
}

}  // namespace

std::string Date::text() const {
    std::string out;
    appendDigits(out, year, 4);
    out += '-';
    appendDigits(out, month, 2);
    out += '-';
    appendDigits(out, day, 2);
    return out;
}

DateRead parseDate(std::string_view text) {
    DateRead read;
    // Tested first because the digits are read at fixed places. A text of another shape gives -1
    // for all three numbers and so gets the format message.
    const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-';
    const int year = shaped ? digitsAt(text, 0, 4) : -1;
    const int month = shaped ? digitsAt(text, 5, 2) : -1;
    const int day = shaped ? digitsAt(text, 8, 2) : -1;
    if (year < 0 || month < 0 || day < 0) {
        read.problem = "expected a date as YYYY-MM-DD (e.g. 2027-01-03)";
    } else if (year < 1) {
        read.problem = "expected a year from 0001 to 9999";
    } else if (month < 1 || month > 12) {
        read.problem = "expected a month from 01 to 12";
    } else if (day < 1 || day > daysInMonth(year, month)) {
        read.problem = "expected a day that the month has (01 to " +
                       std::to_string(daysInMonth(year, month)) + ")";
    } else {
        read.date = Date{year, month, day};
    }
    return read;
}

Date dateFromDays(std::int64_t daysSinceEpoch) {
    // Howard Hinnant's civil_from_days: exact for every day of the proleptic calendar.
    constexpr std::int64_t kFirst = -719162;  // 0001-01-01
    constexpr std::int64_t kLast = 2932896;   // 9999-12-31
    const std::int64_t days =
        daysSinceEpoch < kFirst ? kFirst : (daysSinceEpoch > kLast ? kLast : daysSinceEpoch);
    // Counts from 0000-03-01, so that years start in March and a leap day comes last. Day 0 gives
    // z 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, which is 1970-01-01.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

// January and February belong to the year before, as in dateFromDays. 1970-01-01 gives year 1969,
// era 4, yoe 369, doy 306 and doe 135080, and the sum is 0.
std::int64_t daysSinceEpoch(const Date& date) {
    // Howard Hinnant's days_from_civil.
    const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yoe = year - era * 400;
    const std::int64_t mp = date.month > 2 ? date.month - 3 : date.month + 9;
    const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::uint64_t dailySeed(const Date& date) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : date.text()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    // Each step of this mix can be undone, so two different hashes never end as the same seed.
    hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9ull;
    hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebull;
    return hash ^ (hash >> 31);
}

// The settings come from the caller, so a date gives the same game only where these match too.
GameState dailyGame(const Settings& settings, const Date& date) {
    return newGame(settings, dailySeed(date), kDailyPurse);
}

}  // namespace rules
