// The daily game: the date parser's table, the seed's fixed mix, and the same date with the same
// actions giving the same game while another date deals other dice.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <rules/Daily.hpp>

using rules::Action;
using rules::Date;
using rules::Tile;

namespace {

struct DateCase {
    const char* text;
    std::optional<Date> date;
    const char* problemPart;  // a piece of the message when refused
};

TEST(DailyDate, onlyAnExistingDayWrittenAsYyyyMmDdIsRead) {
    const DateCase cases[] = {
        {"2027-01-03", Date{2027, 1, 3}, ""},        {"0001-01-01", Date{1, 1, 1}, ""},
        {"9999-12-31", Date{9999, 12, 31}, ""},      {"2024-02-29", Date{2024, 2, 29}, ""},
        {"2000-02-29", Date{2000, 2, 29}, ""},       {"1900-02-29", std::nullopt, "01 to 28"},
        {"2027-02-29", std::nullopt, "01 to 28"},    {"2027-04-31", std::nullopt, "01 to 30"},
        {"2027-01-00", std::nullopt, "01 to 31"},    {"2027-13-01", std::nullopt, "month"},
        {"2027-00-10", std::nullopt, "month"},       {"0000-01-01", std::nullopt, "year"},
        {"2027-1-3", std::nullopt, "YYYY-MM-DD"},    {"2027-01-03 ", std::nullopt, "YYYY-MM-DD"},
        {" 2027-01-03", std::nullopt, "YYYY-MM-DD"}, {"2027-01-03x", std::nullopt, "YYYY-MM-DD"},
        {"2027/01/03", std::nullopt, "YYYY-MM-DD"},  {"+027-01-03", std::nullopt, "YYYY-MM-DD"},
        {"2027-0a-03", std::nullopt, "YYYY-MM-DD"},  {"", std::nullopt, "YYYY-MM-DD"},
        {"20270103", std::nullopt, "YYYY-MM-DD"},
    };
    for (const DateCase& c : cases) {
        const rules::DateRead read = rules::parseDate(c.text);
        EXPECT_EQ(read.date, c.date) << c.text;
        if (c.date) {
            EXPECT_EQ(read.problem, "") << c.text;
            EXPECT_EQ(read.date->text(), c.text);
        } else {
            EXPECT_NE(read.problem.find(c.problemPart), std::string::npos)
                << c.text << ": " << read.problem;
        }
    }
    EXPECT_EQ(rules::parseDate(std::string_view("2027-01-03\0", 11)).date, std::nullopt);
}

TEST(DailyDate, daysSinceTheEpochAreTheCalendarsDays) {
    EXPECT_EQ(rules::dateFromDays(0), (Date{1970, 1, 1}));
    EXPECT_EQ(rules::dateFromDays(-1), (Date{1969, 12, 31}));
    EXPECT_EQ(rules::dateFromDays(11016), (Date{2000, 2, 29}));
    EXPECT_EQ(rules::dateFromDays(20821), (Date{2027, 1, 3}));
    EXPECT_EQ(rules::dateFromDays(-100000000), (Date{1, 1, 1}));
    EXPECT_EQ(rules::dateFromDays(100000000), (Date{9999, 12, 31}));
    for (const Date date : {Date{1, 1, 1}, Date{1969, 12, 31}, Date{2000, 3, 1}, Date{2027, 1, 3},
                            Date{9999, 12, 31}}) {
        EXPECT_EQ(rules::dateFromDays(rules::daysSinceEpoch(date)), date) << date.text();
    }
    EXPECT_EQ(rules::daysSinceEpoch({2027, 1, 3}), 20821);
}

// The mix is part of what every platform must agree on: a change of it changes every day's game.
// The figure was worked out apart from this code, from the mix as documented.
TEST(DailySeed, isTheFixedMixOfTheDatesText) {
    EXPECT_EQ(rules::dailySeed({2027, 1, 3}),
              rules::dailySeed(*rules::parseDate("2027-01-03").date));
    EXPECT_EQ(rules::dailySeed({2027, 1, 3}), 0x194a1c781585adcdull);
    EXPECT_NE(rules::dailySeed({2027, 1, 3}), rules::dailySeed({2027, 1, 4}));
    EXPECT_NE(rules::dailySeed({2027, 1, 3}), rules::dailySeed({2027, 3, 1}));
}

TEST(DailyGame, startsWithTheDaysSeedAndTheNewPlayersPurse) {
    const rules::GameState game = rules::dailyGame({}, {2027, 1, 3});
    EXPECT_EQ(game, rules::newGame({}, rules::dailySeed({2027, 1, 3}), rules::kDailyPurse));
    EXPECT_EQ(game.coins, 100);
}

// A fixed list of actions: the restart that draws the first compound, then drops, turns, the
// tools, each played whether the rules accept it or not.
std::vector<Action> fixedActions() {
    std::vector<Action> actions{Action::restart()};
    for (int i = 0; i < 60; ++i) {
        actions.push_back(Action::drop(Tile::at((i * 7) % rules::kTileCount)));
        if (i % 5 == 0) {
            actions.push_back(Action::turn());
        }
        if (i % 17 == 0) {
            actions.push_back(Action::trash());
        }
        if (i % 23 == 0) {
            actions.push_back(Action::hammer(Tile::at(i % rules::kTileCount)));
        }
    }
    return actions;
}

struct Played {
    rules::GameState state;
    std::vector<rules::Compound> dealt;
};

Played playDaily(const Date& date) {
    Played played{rules::dailyGame({}, date), {}};
    rules::Events events;
    for (const Action& action : fixedActions()) {
        rules::step(played.state, action, events);
        if (events.spawned) {
            played.dealt.push_back(events.next);
        }
    }
    return played;
}

TEST(DailyGame, theSameDateAndActionsGiveTheSameGameAndAnotherDateOtherDice) {
    const Date dates[] = {{2027, 1, 3}, {2027, 1, 4}, {2026, 12, 31}, {2024, 2, 29}};
    std::vector<Played> runs;
    for (const Date& date : dates) {
        const Played first = playDaily(date);
        const Played second = playDaily(date);
        EXPECT_EQ(first.state, second.state) << date.text();
        EXPECT_EQ(first.dealt, second.dealt) << date.text();
        EXPECT_GT(first.state.score + first.state.merges, 0) << date.text();
        for (const Played& other : runs) {
            EXPECT_NE(first.dealt, other.dealt) << date.text();
        }
        runs.push_back(first);
    }
}

}  // namespace
