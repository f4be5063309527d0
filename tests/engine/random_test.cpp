// The seeded random source, and the world's two streams of it.

#include <climits>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/core/Random.hpp>
#include <engine/core/World.hpp>

namespace {

using engine::Random;

// Each call moves the generator on by `count` values, so what a second call returns depends on the
// draws made before it.
std::vector<int> draws(Random& random, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.Range(0, 1000));
    }
    return values;
}

TEST(Random, GivesTheSameSequenceForTheSameSeed) {
    Random first(42), second(42), other(43);
    EXPECT_EQ(draws(first, 100), draws(second, 100));
    EXPECT_NE(draws(first, 100), draws(other, 100));

    const std::vector<int> fromTheStart = draws(other, 10);
    // By now `other` has given 110 values. Reseeding must drop that position, so that its next ten
    // match the first ten of a new generator.
    other.reseed(43);
    EXPECT_EQ(other.seed(), 43u);
    Random fresh(43);
    EXPECT_EQ(draws(other, 10), draws(fresh, 10));
    EXPECT_NE(fromTheStart, draws(fresh, 10));
}

TEST(Random, an_engine_keeps_its_seed_and_seeds_the_presentation_stream_apart_from_it) {
    engine::EngineConfig config;
    config.seed = 9;
    engine::Engine seeded(std::move(config));
    engine::World& world = seeded.world();
    EXPECT_EQ(world.seed(), 9u) << "the game's own stream starts from the engine's seed";
    const std::vector<int> presentation = draws(world.presentationRandom, 50);
    Random game(9);
    EXPECT_NE(presentation, draws(game, 50)) << "the two streams differ";

    // The presentation stream has already given 50 values; reseeding the world must take that
    // stream back to its start too, not only the game's own.
    world.reseed(9);
    EXPECT_EQ(draws(world.presentationRandom, 50), presentation);
    world.reseed(10);
    EXPECT_EQ(world.seed(), 10u);
    EXPECT_NE(draws(world.presentationRandom, 50), presentation);
}

struct RangeCase {
    int min;
    int maxExclusive;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its half-open
// range, such as [1, 3).
void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << "[" << c.min << ", " << c.maxExclusive << ")";
}

class RandomRange : public testing::TestWithParam<RangeCase> {};

TEST_P(RandomRange, StaysFromMinToJustBelowMax) {
    Random random(7);
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(GetParam().min, GetParam().maxExclusive);
        ASSERT_GE(value, GetParam().min);
        ASSERT_LT(value, GetParam().maxExclusive);
    }
}

// {INT_MIN, INT_MAX} spans 4294967295 values, more than an int can hold, so a width computed in
// plain int would overflow. {INT_MAX - 2, INT_MAX} leaves just two allowed results at the top of
// the type.
INSTANTIATE_TEST_SUITE_P(SomeRanges, RandomRange,
                         testing::Values(RangeCase{0, 1}, RangeCase{1, 3}, RangeCase{-5, 5},
                                         RangeCase{0, 25}, RangeCase{INT_MIN, INT_MAX},
                                         RangeCase{INT_MAX - 2, INT_MAX}));

TEST(Random, GivesMinForAnEmptyOrInvertedRange) {
    Random random;
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

// The upper bound is exclusive, so 8 must not turn up. The fixed seed makes the 500 draws
// repeatable.
TEST(Random, DrawsEveryValueOfASmallRange) {
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        seen.insert(random.Range(1, 8));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(Random, DrawsFloatsWithinTheirBounds) {
    Random random(3);
    // Both start short of the limits checked at the end (-1 and 2), so only real draws near each
    // bound can satisfy them.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        const float value = random.Range(-1.5f, 2.5f);
        ASSERT_GE(value, -1.5f);
        // Unlike the integer range, the float one is allowed to return its upper bound.
        ASSERT_LE(value, 2.5f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, -1.0f);
    EXPECT_GT(highest, 2.0f);
}

}  // namespace
