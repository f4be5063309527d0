/*
 * Checks the range of values that new dice are drawn from: where it starts, how a higher value
 * widens it and what a reset restores. The tests build their component through one helper, which
 * sets the debug choice before the component wakes, because waking is when that choice narrows the
 * range. From then on they write the fields directly and call the methods on them.
 */
#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/core/World.hpp>
#include <game/dice/DicePointHandler.hpp>

namespace {

// The component belongs to the engine's scene, so the returned reference is good only while that
// engine lives.
game::DicePointHandler& makeRange(engine::Engine& engine, bool debugmode) {
    engine::GameObject& object = engine.world().scenes.active().createObject("Range");
    // Scene settings are in place before the component wakes, as a loaded scene has them.
    engine.world().scenes.active().beginBuild();
    auto& range = object.addComponent<game::DicePointHandler>();
    range.debugmode = debugmode;
    engine.world().scenes.active().wakeAll();
    return range;
}

}  // namespace

TEST(DicePointHandler, starts_at_one_to_two_or_at_six_to_seven_in_debug_mode) {
    {
        engine::Engine engine;
        game::DicePointHandler& range = makeRange(engine, false);
        EXPECT_EQ(range.minumDiceScore, 1);
        EXPECT_EQ(range.DiceScore, 2);
    }
    {
        engine::Engine engine;
        game::DicePointHandler& range = makeRange(engine, true);
        EXPECT_EQ(range.minumDiceScore, 6);
        EXPECT_EQ(range.DiceScore, 7);
        range.ResetDiceScore();  // the narrowing is not applied again
        EXPECT_EQ(range.DiceScore, 2);
        EXPECT_EQ(range.minumDiceScore, 6);
    }
}

TEST(DicePointHandler, a_higher_value_widens_the_range_by_one_step_up_to_the_top) {
    engine::Engine engine;
    game::DicePointHandler& range = makeRange(engine, false);
    struct Case {
        int diceScore, value, expected;
    };
    // A higher value moves the top by one step, not up to the value itself: 3 with 7 gives 4. At 7
    // it stays, even with 8.
    for (const Case& c :
         {Case{2, 2, 2}, Case{2, 1, 2}, Case{3, 7, 4}, Case{2, 3, 3}, Case{7, 8, 7}}) {
        range.DiceScore = c.diceScore;
        range.CheckIfScoreCanBeIncreased(c.value);
        EXPECT_EQ(range.DiceScore, c.expected) << c.diceScore << " with " << c.value;
    }
    range.DiceScore = 7;
    range.IncreaseMaximumDiceScore();
    EXPECT_EQ(range.DiceScore, 7);
    range.tempLastDiceScore = 5;
    range.ResetDiceScore();
    EXPECT_EQ(range.DiceScore, 2);
    EXPECT_EQ(range.GetTempLastDiceScore(), 0);
}
