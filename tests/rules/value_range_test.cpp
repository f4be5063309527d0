// The range of values new dice take, its widening by merges, and the value draw: never the
// previous value again (unless the range holds one value), and a drawn top value replaced by a
// lower one as the spider probability says.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <rules/Random.hpp>
#include <rules/ValueRange.hpp>

namespace {

// `count` draws from a range of lowest..highest.
std::vector<int> draws(std::uint64_t seed, int lowest, int highest, int spider, int count) {
    rules::Random random(seed);
    rules::ValueRange range;
    range.lowest = lowest;
    range.highest = highest;
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(rules::drawValue(random, range, spider));
        EXPECT_EQ(range.lastDrawn, values.back());
    }
    return values;
}

int countOf(const std::vector<int>& values, int value) {
    return static_cast<int>(std::count(values.begin(), values.end(), value));
}

}  // namespace

TEST(ValueRange, a_raise_goes_up_one_value_and_widens_the_range_by_one_step_at_most) {
    struct Case {
        int value, highest;
        int raised, highestAfter;
    };
    const Case cases[] = {
        {1, 2, 2, 2},                // three 1s at the start leave the range at 1 to 2
        {2, 2, 3, 3},                // three 2s widen it to 3
        {2, 5, 3, 5},                // a value inside the range widens nothing
        {6, 3, 7, 4},                // one step, not up to the new value
        {6, 6, 7, 7}, {7, 7, 8, 7},  // the bomb value; the range stops at the top
        {8, 7, 8, 7},
    };
    for (const Case& c : cases) {
        rules::ValueRange range;
        range.highest = c.highest;
        EXPECT_EQ(range.raise(c.value), c.raised) << c.value << " in 1.." << c.highest;
        EXPECT_EQ(range.highest, c.highestAfter) << c.value << " in 1.." << c.highest;
    }
    rules::ValueRange range;
    range.highest = 6;
    range.lastDrawn = 4;
    range.reset();
    EXPECT_EQ(range, rules::ValueRange{});
}

TEST(ValueRange, a_new_value_never_repeats_the_previous_one_and_covers_the_range) {
    for (int highest = 2; highest <= 7; ++highest) {
        for (const std::uint64_t seed : {1ull, 2ull, 0x5eedull}) {
            const std::vector<int> values = draws(seed, 1, highest, 80, 3000);
            for (std::size_t i = 1; i < values.size(); ++i) {
                ASSERT_NE(values[i], values[i - 1]) << "range 1.." << highest << ", draw " << i;
            }
            for (int value = 1; value <= highest; ++value) {
                EXPECT_GT(countOf(values, value), 0) << "range 1.." << highest;
            }
            EXPECT_EQ(countOf(values, 0) + countOf(values, highest + 1), 0);
        }
    }
    // From the start range the values alternate.
    const std::vector<int> start = draws(9, 1, 2, 80, 20);
    for (std::size_t i = 2; i < start.size(); ++i) {
        EXPECT_EQ(start[i], start[i - 2]);
    }
}

TEST(ValueRange, a_range_of_one_value_repeats_it_and_an_inverted_one_draws_within_its_ends) {
    for (const int value : draws(3, 4, 4, 80, 50)) {
        EXPECT_EQ(value, 4);
    }
    const std::vector<int> inverted = draws(3, 6, 2, 80, 500);
    for (const int value : inverted) {
        EXPECT_GE(value, 2);
        EXPECT_LE(value, 6);
    }
    EXPECT_GT(countOf(inverted, 2), 0);
    EXPECT_GT(countOf(inverted, 6), 0);
}

TEST(ValueRange, the_first_value_after_a_reset_may_repeat_the_last_before_it) {
    int repeats = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        rules::Random random(seed);
        rules::ValueRange range;
        const int last = rules::drawValue(random, range, 80);
        range.reset();
        EXPECT_EQ(range.lastDrawn, 0);
        repeats += rules::drawValue(random, range, 80) == last ? 1 : 0;
    }
    EXPECT_GT(repeats, 0);
}

TEST(ValueRange, a_drawn_top_value_is_replaced_at_or_below_the_spider_probability) {
    constexpr int kDraws = 7000;
    // Never replaced: the top value takes its share with the others.
    const std::vector<int> never = draws(5, 1, 7, -1, kDraws);
    EXPECT_GT(countOf(never, 7), kDraws / 7 / 2);
    // Always replaced: no new die shows the top value.
    for (const int spider : {100, 101}) {
        EXPECT_EQ(countOf(draws(5, 1, 7, spider, kDraws), 7), 0) << spider;
    }
    // 80 keeps a drawn top value in 20 of 101 cases; 0 counts as 80.
    const std::vector<int> eighty = draws(5, 1, 7, 80, kDraws);
    EXPECT_GT(countOf(eighty, 7), 0);
    EXPECT_LT(countOf(eighty, 7), countOf(never, 7) / 2);
    EXPECT_EQ(draws(5, 1, 7, 0, kDraws), eighty);
    // Below the top the spider probability plays no part: not even a draw is added.
    EXPECT_EQ(draws(5, 1, 6, -1, kDraws), draws(5, 1, 6, 100, kDraws));
}
