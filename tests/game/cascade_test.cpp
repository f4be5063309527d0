// The merge cascade as it runs frame by frame: which tiles are still to check, the order in
// which dice slide, the bomb token, and a restart that cuts into a cascade or a flight.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/render/TextRenderer.hpp>
#include <game/board/GridMap.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/merge/Merger.hpp>
#include <game/merge/ScoreCallout.hpp>
#include <game/score/ScoreHandler.hpp>

#include "GameTestSupport.hpp"

namespace {

using CascadeTest = gametest::DriverTest;

// The bomb test subtracts two of these readings, so only their difference counts. They must not be
// negative, because that test uses -1 for a moment not yet seen.
double now() {
    return engine::World::current().time.time;
}

// A tile counts as sliding while its tileToFollow is set, and one such tile on the board is
// enough.
bool anyTileSliding() {
    for (const auto& tile : game::GridMap::instance->tiles) {
        if (tile->tileToFollow) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST_F(CascadeTest, a_dropped_tile_that_slides_into_a_merge_leaves_the_list_to_check) {
    // Row 0 is the top line of the text. The drop puts the 2 on (1, 3) and the 1 on (2, 3), where
    // it touches the 1s at (2, 2) and (3, 3). They make a 2 on (2, 3), which then joins the 2s at
    // (1, 3) and (2, 4) into the 3 expected at the end.
    driver.setBoard(gametest::boardValues({".....", ".....", "..1..", "...1.", "..2.."}));
    driver.setNext({2, 1});
    game::GridTile* checkedFirst = &driver.tile(2, 3);  // the 1, lower than the dropped 2
    game::GridTile* partner = &driver.tile(1, 3);
    // Each change of the list, as seen frame by frame.
    std::vector<std::vector<game::GridTile*>> lists{{}};
    // Only a list that differs from the last one recorded is added. The empty list put in at the
    // start keeps lists.back() valid and absorbs the frames before the drop fills the list.
    gametest::addProbe([&] {
        std::vector<game::GridTile*> list;
        for (const auto& tile : game::Merger::instance->tileToCheckList) {
            list.push_back(tile.get());
        }
        if (list != lists.back()) {
            lists.push_back(list);
        }
    });

    driver.drop(1, 3);

    // The 1s make a 2 that merges with the dropped 2 (and the 2 below): the dropped 2 is gone
    // from the list as soon as its die has slid, and is never checked.
    const std::vector<std::vector<game::GridTile*>> expected{
        {}, {checkedFirst, partner}, {checkedFirst}, {}};
    EXPECT_EQ(lists, expected);
    EXPECT_TRUE(gametest::boardHolds({".....", ".....", ".....", "..3..", "....."}));
}

// The dropped 3 lands on (1, 2), beside the 3s at (2, 2) and (3, 2). The far die has to travel
// through the middle tile, so the two slides must follow one another for all three to end as the 4
// on (1, 2).
TEST_F(CascadeTest, in_a_row_of_three_the_far_die_reaches_the_middle_before_the_middle_one_moves) {
    driver.setBoard(gametest::boardValues({".....", ".....", "..33.", ".....", "....."}));
    driver.setNext({3});
    game::GridTile& middle = driver.tile(2, 2);
    game::GridTile& far = driver.tile(3, 2);
    const engine::Ref<game::Dice> middleDie = middle.placedDice;
    const engine::Ref<game::Dice> farDie = far.placedDice;
    const glm::vec3 middleCentre = middle.transform().position();
    // This starts at the far tile, not at the middle one, so the distance check below cannot pass
    // unless the die was really seen to arrive.
    glm::vec3 farLastSeen = far.transform().position();
    bool middleMoved = false;
    gametest::addProbe([&] {
        // The reference turns false once the die is gone, so its position is copied while it can
        // still be read.
        if (farDie) {
            farLastSeen = farDie->transform().position();
        }
        // The checks below run once, in the first frame that finds the middle die off its centre.
        // Until then, or if that die is already gone, the probe only keeps track of the far die.
        if (middleMoved || !middleDie ||
            glm::distance(glm::vec2(middleDie->transform().position()), glm::vec2(middleCentre)) <
                1e-4f) {
            return;
        }
        middleMoved = true;
        EXPECT_FALSE(farDie);
        EXPECT_TRUE(far.isEmpty());
        EXPECT_TRUE(far.isAnimationFinished);
        EXPECT_FALSE(middle.isAnimationFinished);
        EXPECT_LT(glm::distance(glm::vec2(farLastSeen), glm::vec2(middleCentre)), 1e-4f);
    });

    driver.drop(1, 2);

    EXPECT_TRUE(middleMoved);
    EXPECT_TRUE(gametest::boardHolds({".....", ".....", ".4...", ".....", "....."}));
}

// Each drop completes a row of three 7s, first on the bottom row and then on the top one. Such a
// merge leaves no die behind but gives a bomb token, which is why the board ends empty with a
// skillCount of 2.
TEST_F(CascadeTest, a_new_bomb_token_replaces_the_old_one_and_the_bomb_waits_for_its_flight) {
    driver.setBoard(gametest::boardValues({"...77", ".....", ".....", ".....", "77..."}));
    driver.setNext({7});
    driver.drop(2, 4);
    driver.runSeconds(0.1);
    auto& manager = *game::GameManager::instance;
    ASSERT_TRUE(manager.canDragSkill);
    const engine::Ref<engine::GameObject> firstToken = game::Merger::instance->f8Perfabs;
    ASSERT_TRUE(firstToken);

    double lockedAt = -1.0, freedAt = -1.0;
    // The probe is added after the first drop, so it times the second token's flight alone: first
    // the frame where dragging is locked, then the first one where it is free again.
    gametest::addProbe([&] {
        if (lockedAt < 0.0 && !manager.canDragSkill) {
            lockedAt = now();
        } else if (lockedAt >= 0.0 && freedAt < 0.0 && manager.canDragSkill) {
            freedAt = now();
        }
    });
    driver.setNext({7});
    driver.drop(2, 0);
    driver.runSeconds(0.1);

    EXPECT_FALSE(firstToken);
    EXPECT_TRUE(game::Merger::instance->f8Perfabs);
    EXPECT_EQ(manager.skillCount, 2);
    ASSERT_GE(lockedAt, 0.0);
    ASSERT_GE(freedAt, 0.0);
    // The probe sees the lock only once a frame, so the measured 1.5 seconds may be off by a
    // sixtieth of a second, with a little more for rounding.
    EXPECT_NEAR(freedAt - lockedAt, 1.5, 1.0 / 60.0 + 1e-6);
    EXPECT_TRUE(gametest::boardHolds({".....", ".....", ".....", ".....", "....."}));
}

TEST_F(CascadeTest, a_restart_during_a_cascade_or_a_flight_leaves_a_clean_board_that_plays_on) {
    struct Case {
        const char* name;
        gametest::BoardText board;
        std::vector<int> next;
        int column, row;
        float dx;
        std::function<bool()> cutIn;  // when the restart comes
    };
    // Counts only frames in which a tile slides, since the && in the first case skips the
    // increment otherwise. The restart thus comes on the fifth such frame, with dice between
    // tiles.
    int slidingFrames = 0;
    const Case cases[] = {
        {"in the middle of the slides",
         {"..4..", "..4..", ".3.3.", ".....", "....."},
         {3},
         2,
         2,
         0.0f,
         [&] { return anyTileSliding() && ++slidingFrames == 5; }},
        {"while the bomb token flies",
         {".....", ".....", ".....", ".....", "77..."},
         {7},
         2,
         4,
         0.0f,
         [] { return game::Merger::instance->tokenFlying(); }},
        {"while a refused compound flies back",
         {".....", ".....", ".....", ".....", "....."},
         {1},
         0,
         1,
         -0.46f,
         [] { return game::DiceCompound::instance->isBusy(); }},
    };
    // Null except during a case's own drop, so neither setting the board nor the follow-up drop
    // can set off a restart.
    const std::function<bool()>* cutIn = nullptr;
    bool restarted = false;
    gametest::addProbe([&] {
        if (cutIn && !restarted && (*cutIn)()) {
            restarted = true;
            game::GameManager::instance->RestartGame(1);
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.setBoard(gametest::boardValues(c.board));
        driver.setNext(c.next);
        restarted = false;
        cutIn = &c.cutIn;

        driver.drop(c.column, c.row, c.dx);
        cutIn = nullptr;

        // Without this a case whose moment never came would go on to check a board that no restart
        // had touched.
        ASSERT_TRUE(restarted);
        EXPECT_TRUE(gametest::boardHolds({".....", ".....", ".....", ".....", "....."}));
        for (const auto& tile : game::GridMap::instance->tiles) {
            EXPECT_FALSE(tile->placedDice);
        }
        // Counts the dice in the whole scene, not just those on tiles, so a die left over from a
        // cut slide or a refused compound would make the total exceed the waiting ones.
        std::vector<game::Dice*> dice;
        engine::World::current().scenes.active().findObjectsOfType(dice);
        const std::vector<int> waiting = driver.waitingDice();
        ASSERT_FALSE(waiting.empty());
        EXPECT_EQ(dice.size(), waiting.size());
        EXPECT_EQ(game::ScoreHandler::instance->score, 0);
        EXPECT_EQ(game::GameManager::instance->skillCount, 0);

        // Sound 5 alone means the drop landed and nothing merged. The waiting values were copied
        // beforehand because a landed drop brings new dice to the compound.
        sounds.clear();
        driver.drop(0, 0);
        EXPECT_EQ(sounds, std::vector<int>{5});
        EXPECT_EQ(driver.tile(0, 0).tileValue, waiting.front());
    }
}

// Each merge shows its points over its tile; from a drop's second merge on, the combo call-out
// says how many merges the drop has made. Both are gone a second later.
TEST_F(CascadeTest, each_merge_shows_its_points_and_a_second_merge_of_one_drop_a_combo) {
    // The dropped 2 completes three 2s, worth 2 × 3 = 6, and becomes a 3 on (2, 2). That touches
    // the 3s at (2, 1), (3, 2) and (4, 2) beyond it, so four 3s give 3 × 4 = 12.
    driver.setBoard(gametest::boardValues({".....", "..3..", "22.33", ".....", "....."}));
    driver.setNext({2});
    std::vector<std::string> shown;  // every call-out's text, in the order they came
    const auto collect = [&shown] {
        std::vector<engine::GameObject*> callouts;
        engine::World::current().scenes.active().findAllWithTag(game::ScoreCallout::kTag, callouts);
        for (const engine::GameObject* object : callouts) {
            // A call-out stays up for many frames, so a text is kept only when first seen. Two
            // call-outs with equal text would count as one, which is why the merges here score
            // differently.
            const std::string text(object->getComponent<engine::TextRenderer>()->text);
            if (std::find(shown.begin(), shown.end(), text) == shown.end()) {
                shown.push_back(text);
            }
        }
    };
    // The drop is only begun here, so that the loop can look for call-outs after every single
    // frame.
    driver.beginDrop(2, 2);
    while (game::DiceCompound::instance->dropInProgress()) {
        driver.frame();
        collect();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"+6", "+12", "Combo ×2"}));
    driver.runSeconds(1.2);
    EXPECT_EQ(engine::World::current().scenes.active().findWithTag(game::ScoreCallout::kTag),
              nullptr);
}
