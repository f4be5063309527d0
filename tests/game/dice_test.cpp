// A new die's value (the draw over the value range) and a die's value and face after merges.
#include <cstdint>
#include <set>
#include <vector>

#include <game/compound/DiceCompound.hpp>
#include <game/dice/Dice.hpp>
#include <game/dice/DicePointHandler.hpp>
#include <game/shared/SoundManager.hpp>
#include <rules/ValueRange.hpp>

#include "GameSceneFixture.hpp"

namespace {

// A `last` of 0 lies outside the values these tests draw, so it stands for "no previous value" and
// holds nothing back on the first draw.
rules::ValueRange makeRange(int lowest, int highest, int last = 0) {
    rules::ValueRange range;
    range.lowest = lowest;
    range.highest = highest;
    range.lastDrawn = last;
    return range;
}

// Successive new dice: each draw is remembered as the previous value.
std::vector<int> drawDice(std::uint64_t seed, rules::ValueRange& range, int spiderProbability,
                          int count) {
    // The generator is built anew from the seed on each call, so two calls with the same seed and
    // equal ranges can be compared value by value.
    rules::Random random(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(rules::drawValue(random, range, spiderProbability));
        // The loop never writes `lastDrawn` itself: the draw has to store its result there,
        // because the next draw reads it to avoid a repeat.
        EXPECT_EQ(range.lastDrawn, values.back());
    }
    return values;
}

// Draws that all follow no previous value, so that the repeat rule never draws again.
int countSevens(std::uint64_t seed, int spiderProbability, int draws) {
    rules::ValueRange range = makeRange(1, 7);
    rules::Random random(seed);
    int sevens = 0;
    for (int i = 0; i < draws; ++i) {
        range.lastDrawn = 0;
        // The comparison is evaluated first and adds 1 for a 7 and 0 for anything else.
        sevens += rules::drawValue(random, range, spiderProbability) == 7;
    }
    return sevens;
}

}  // namespace

TEST(DiceValueDraw, a_new_die_never_repeats_the_previous_one_so_one_to_two_alternates) {
    rules::ValueRange range = makeRange(1, 2);
    const std::vector<int> values = drawDice(11, range, 80, 40);
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_TRUE(values[i] == 1 || values[i] == 2) << "draw " << i;
        if (i > 0) {
            EXPECT_NE(values[i], values[i - 1]) << "draw " << i;
        }
    }
}

TEST(DiceValueDraw, below_the_top_value_no_7_comes_and_the_spider_probability_changes_nothing) {
    rules::ValueRange range = makeRange(1, 6);
    const std::vector<int> reference = drawDice(23, range, 80, 300);
    // Comparing whole sets checks both directions at once: no 7 turned up, and 300 draws left none
    // of the six values out.
    EXPECT_EQ(std::set<int>(reference.begin(), reference.end()), (std::set<int>{1, 2, 3, 4, 5, 6}));
    for (int spiderProbability : {-10, 0, 50, 100}) {
        // The run before left its last value in the range. Without the reset the first draw could
        // be refused as a repeat, and the whole sequence would differ from the reference.
        range.lastDrawn = 0;
        EXPECT_EQ(drawDice(23, range, spiderProbability, 300), reference)
            << "spiderProbability " << spiderProbability;
    }
}

TEST(DiceValueDraw, at_the_top_value_the_spider_probability_sets_how_often_a_7_is_replaced) {
    constexpr int kDraws = 7000;  // a 7 in 1 of 7 draws before any replacement: 1000
    struct Case {
        int spiderProbability;
        int atLeast, atMost;
    };
    // The bounds leave room for chance around the expected count, 1000 plus or minus 120 in the
    // first case, but the seed is fixed, so a given generator yields the same count on every run.
    const Case cases[] = {
        {-1, 880, 1120},  // never replaced
        {80, 130, 270},   // kept when the draw over 0..100 exceeds 80: 20 in 101, about 198
        {100, 0, 0},      // always replaced
    };
    for (const Case& c : cases) {
        const int sevens = countSevens(5, c.spiderProbability, kDraws);
        EXPECT_GE(sevens, c.atLeast) << "spiderProbability " << c.spiderProbability;
        EXPECT_LE(sevens, c.atMost) << "spiderProbability " << c.spiderProbability;
    }
    // A probability of 0 has to act like 80: from one seed both ranges must give the same 500
    // values, not merely similar counts of 7.
    rules::ValueRange asZero = makeRange(1, 7);
    rules::ValueRange asEighty = makeRange(1, 7);
    EXPECT_EQ(drawDice(9, asZero, 0, 500), drawDice(9, asEighty, 80, 500));
}

TEST(DiceValueDraw, a_range_without_a_fresh_value_still_returns) {
    struct Case {
        const char* name;
        int lowest, highest, last, spiderProbability;
        int expectedLow, expectedHigh;
    };
    // In the third case a drawn 7 is always replaced, and the only other value is the 6 that came
    // before, so the repeat has to be accepted. The inverted range may give anything from 2 to 6.
    const Case cases[] = {
        {"a range of one value", 4, 4, 4, 80, 4, 4},
        {"the top value alone", 7, 7, 7, 100, 7, 7},
        {"a replaced 7 always landing on the previous 6", 6, 7, 6, 100, 6, 6},
        {"an inverted range", 6, 2, 0, 80, 2, 6},
    };
    for (const Case& c : cases) {
        rules::ValueRange range = makeRange(c.lowest, c.highest, c.last);
        rules::Random random(3);
        for (int i = 0; i < 50; ++i) {
            // Each draw overwrites `lastDrawn`, so it is put back to make all 50 rounds meet the
            // same dead end.
            range.lastDrawn = c.last;
            const int value = rules::drawValue(random, range, c.spiderProbability);
            EXPECT_GE(value, c.expectedLow) << c.name;
            EXPECT_LE(value, c.expectedHigh) << c.name;
        }
    }
}

class DiceTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The hook is set after the base set-up, so `played` holds only sounds from the test body.
        game::SoundManager::Instance->onPlayed = [this](int number) { played.push_back(number); };
    }

    game::Dice& die() { return *game::DiceCompound::instance->dices.front(); }
    // Values count from 1 and the faces from 0: value 7 is `SpriteImages[6]`. The value must be at
    // least 1, since 0 would turn into a huge unsigned index.
    const engine::SpriteRef& face(int value) {
        return die().SpriteImages[static_cast<std::size_t>(value - 1)];
    }

    std::vector<int> played;
};

TEST_F(DiceTest, a_new_die_shows_the_face_of_the_value_it_is_given_and_grows_in) {
    for (int value = 1; value <= 7; ++value) {
        die().Spawn(value);
        EXPECT_EQ(die().diceValue, value);
        EXPECT_EQ(die().spriteImage->sprite, face(value));
    }
}

TEST_F(DiceTest, a_merge_raises_the_die_with_the_top_value_sound_and_leaves_the_bomb_value_alone) {
    // Writing the field alone does not touch the picture; `AssignFg` brings the face in line with
    // it.
    die().diceValue = 5;
    die().AssignFg();

    // 8 is the bomb value here: the call must leave both the 5 and its face as they were.
    die().SetDiceValue(8);
    EXPECT_EQ(die().diceValue, 5);
    EXPECT_EQ(die().spriteImage->sprite, face(5));

    die().SetDiceValue(6);
    EXPECT_EQ(die().diceValue, 6);
    EXPECT_EQ(die().spriteImage->sprite, face(6));
    EXPECT_TRUE(played.empty());

    die().SetDiceValue(7);
    EXPECT_EQ(die().diceValue, 7);
    EXPECT_EQ(die().spriteImage->sprite, face(7));
    // The list covers the whole test, so this also shows that sound 3 came exactly once and only
    // with the 7.
    EXPECT_EQ(played, std::vector<int>{3});
}

TEST_F(DiceTest, a_value_outside_one_to_eight_keeps_the_face) {
    die().diceValue = 3;
    die().AssignFg();
    for (int value : {0, 9, -1}) {
        die().diceValue = value;
        die().AssignFg();
        EXPECT_EQ(die().spriteImage->sprite, face(3)) << value;
    }
}
