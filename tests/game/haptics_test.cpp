// The short vibrations of play: one for each merge of a cascade and one for a refused drop, felt
// only while both the effects switch and the master switch are on.
#include <map>

#include <engine/app/Engine.hpp>
#include <engine/platform/HostBridge.hpp>
#include <game/shared/Haptics.hpp>

#include "GameTestSupport.hpp"

TEST(Haptics, a_merge_and_a_refused_drop_vibrate_only_with_both_switches_on) {
    struct Case {
        const char* name;
        bool effectsOff;
        bool masterOff;
    };
    const Case cases[] = {
        {"both switches on", false, false},
        {"the effects switch off", true, false},
        {"the master switch off", false, true},
        {"both switches off", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cli::GameDriver driver{cli::GameDriver::Options{}};
        driver.start();
        if (c.effectsOff) {
            driver.pause();
            driver.pressEffectsSwitch();
            driver.resume();
        }
        if (c.masterOff) {
            driver.openSettings();
            driver.pressMasterSwitch();
            driver.closeSettings();
        }
        const auto& host = dynamic_cast<const engine::RecordingHostBridge&>(driver.engine().host());

        // The two 1s make a 2 that merges with the two 2s: a cascade of two merges.
        driver.setBoard(gametest::boardValues({".....", ".....", "..1..", "...1.", "..2.."}));
        driver.setNext({2, 1});
        driver.drop(1, 3);
        ASSERT_TRUE(gametest::boardHolds({".....", ".....", ".....", "..3..", "....."}));
        const std::map<int, int> afterCascade = host.vibrations;

        driver.setNext({1});
        driver.drop(2, 3);  // onto the 3: refused
        ASSERT_EQ(driver.waitingDice(), std::vector<int>{1});

        if (c.effectsOff || c.masterOff) {
            EXPECT_TRUE(host.vibrations.empty());
        } else {
            EXPECT_EQ(afterCascade, (std::map<int, int>{{game::Haptics::kMergeMilliseconds, 2}}));
            EXPECT_EQ(host.vibrations,
                      (std::map<int, int>{{game::Haptics::kMergeMilliseconds, 2},
                                          {game::Haptics::kRefusedDropMilliseconds, 1}}));
        }
    }
}
