// A per-engine value: each engine reads and writes its own copy, and a new engine starts from the
// initial value.

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/core/PerEngine.hpp>

namespace {

engine::PerEngine<int> page{7};

TEST(APerEngineValue, IsNotSharedBetweenTwoEngines) {
    engine::Engine first;
    engine::Engine second;  // active now
    page = 2;
    {
        const engine::ContextScope scope = first.activate();
        EXPECT_EQ(*page, 7);
        page = 5;
    }
    EXPECT_EQ(*page, 2);
    {
        const engine::ContextScope scope = first.activate();
        EXPECT_EQ(*page, 5);
    }
}

TEST(APerEngineValue, StartsFromItsInitialValueInEveryNewEngine) {
    for (int round = 0; round < 3; ++round) {
        auto made = std::make_unique<engine::Engine>();
        EXPECT_EQ(*page, 7) << "round " << round;
        page = 100 + round;
    }
}

TEST(APerEngineValue, RefusesToBeReadWithoutAnEngine) {
    EXPECT_THROW(page.get(), std::logic_error);
}

}  // namespace
