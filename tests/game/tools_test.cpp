#include <algorithm>
#include <cstdlib>
#include <string>

#include <glm/geometric.hpp>

#include <engine/app/Engine.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/board/GameManager.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/tools/ExplodeSkill.hpp>
#include <game/tools/InGameGUI.hpp>

#include "GameTestSupport.hpp"

namespace {

using gametest::boardHolds;
using gametest::boardValues;
using gametest::DriverTest;

int diceOnBoard() {
    std::vector<engine::GameObject*> dice;
    engine::World::current().scenes.active().findAllWithTag("Dice", dice);
    return static_cast<int>(dice.size());
}

void giveBombs(int count) {
    game::GameManager::instance->skillCount = count;
    game::GameManager::instance->canDragSkill = true;
    game::InGameGUI::instance->RefreshSkillCount();
    game::GameManager::instance->resync();
}

}  // namespace

TEST_F(DriverTest, prices_rise_by_the_step_and_the_trash_by_at_least_20) {
    struct Case {
        int step;
        int hammerAfterTwo, trashAfterTwo;
    };
    for (const Case& c : {Case{25, 70, 70}, Case{30, 80, 80}, Case{10, 40, 60}}) {
        game::GameManager::instance->RestartGame(1);
        driver.runUntilIdle();
        game::GameManager::instance->trashPriceAdd = c.step;
        driver.setCoins(1000);
        driver.setBoard(boardValues({"3.4..", ".....", ".....", ".....", "....."}));
        driver.hammer(0, 0);
        driver.hammer(2, 0);
        driver.trash();
        driver.trash();
        EXPECT_EQ(game::GameManager::instance->HammerPrice, c.hammerAfterTwo) << c.step;
        EXPECT_EQ(game::GameManager::instance->trashPrice, c.trashAfterTwo) << c.step;
    }
}

TEST_F(DriverTest, one_press_in_hammer_mode_removes_exactly_the_pressed_die) {
    driver.setBoard(boardValues({"12345", "23456", ".....", "65432", "54321"}));
    driver.hammer(4, 4);
    EXPECT_EQ(diceOnBoard(), 19);
    EXPECT_TRUE(boardHolds({"12345", "23456", ".....", "65432", "5432."}));
    EXPECT_FALSE(game::InGameGUI::instance->useHammer);
    EXPECT_FALSE(game::GameManager::instance->gamePaused);
}

TEST_F(DriverTest, a_hammer_press_off_the_board_costs_nothing_and_ends_hammer_mode) {
    driver.setBoard(boardValues({"2....", ".....", ".....", ".....", "....."}));
    driver.click(*game::InGameGUI::instance->hammerButton);
    EXPECT_TRUE(game::InGameGUI::instance->useHammer);
    EXPECT_TRUE(game::GameManager::instance->gamePaused);
    driver.tapTile(3, 3);  // an empty tile
    EXPECT_FALSE(game::InGameGUI::instance->useHammer);
    EXPECT_EQ(game::ScoreHandler::instance->specialPoints, 100);
    EXPECT_EQ(game::GameManager::instance->HammerPrice, 20);
    EXPECT_EQ(diceOnBoard(), 1);
}

TEST_F(DriverTest, hammer_mode_hides_the_bomb_while_bombs_are_held_and_shows_it_after) {
    engine::GameObject& skill = *engine::World::current().scenes.find("Skill");
    driver.setBoard(boardValues({".....", ".....", ".....", ".....", "7.777"}));
    driver.setNext({7});
    driver.drop(1, 4);  // three 7s and more: a bomb token lands on the bomb's place
    driver.runSeconds(2.0);
    giveBombs(2);
    driver.setBoard(boardValues({"3....", ".....", ".....", ".....", "....."}));
    ASSERT_GE(skill.transform().children().size(), 2u);
    engine::GameObject& token = skill.transform().children()[1]->gameObject();
    driver.click(*game::InGameGUI::instance->hammerButton);
    EXPECT_FALSE(token.activeSelf());
    driver.tapTile(0, 0);
    EXPECT_TRUE(token.activeSelf());
}

TEST_F(DriverTest, a_bomb_over_an_empty_row_still_uses_a_charge_and_scores_nothing) {
    giveBombs(2);
    driver.setBoard(boardValues({"1....", ".....", ".....", ".....", "....."}));
    driver.bomb(3);
    EXPECT_EQ(game::GameManager::instance->skillCount, 1);
    EXPECT_EQ(game::ScoreHandler::instance->score, 0);
    EXPECT_EQ(sounds.back(), 8);
    EXPECT_EQ(game::InGameGUI::instance->skillCount->text, "x1");
}

TEST_F(DriverTest, the_bomb_does_nothing_without_a_charge_or_while_locked) {
    driver.setBoard(boardValues({".....", ".....", "355..", ".....", "....."}));
    for (auto [bombs, unlocked] : {std::pair{0, true}, std::pair{2, false}}) {
        game::GameManager::instance->skillCount = bombs;
        game::GameManager::instance->canDragSkill = unlocked;
        game::GameManager::instance->resync();
        driver.bomb(2);
        EXPECT_TRUE(boardHolds({".....", ".....", "355..", ".....", "....."}));
        EXPECT_EQ(game::GameManager::instance->skillCount, bombs);
    }
}

// A tool pressed while a drop's cascade is under way would work on dice the cascade still uses.
TEST_F(DriverTest, tools_pressed_during_a_cascade_are_refused_and_the_cascade_ends_cleanly) {
    giveBombs(1);
    driver.setCoins(500);
    const auto board = boardValues({".....", ".....", ".1.1.", ".....", "....."});
    struct Tool {
        const char* name;
        std::function<void()> press;
    };
    const Tool tools[] = {
        {"trash", [&] { game::InGameGUI::instance->OnTrashButtonClick(); }},
        {"hammer", [&] { game::InGameGUI::instance->OnCilckHammer(); }},
    };
    for (const Tool& tool : tools) {
        driver.setBoard(board);
        driver.setNext({1});
        driver.beginDrop(2, 2);
        sounds.clear();
        tool.press();
        EXPECT_EQ(sounds, std::vector<int>{6}) << tool.name;
        driver.runUntilIdle();
        EXPECT_TRUE(boardHolds({".....", ".....", "..2..", ".....", "....."})) << tool.name;
        EXPECT_EQ(game::ScoreHandler::instance->specialPoints, 500) << tool.name;
        EXPECT_FALSE(game::InGameGUI::instance->useHammer) << tool.name;
    }
}

TEST_F(DriverTest, a_bomb_released_during_a_cascade_leaves_the_row_alone) {
    giveBombs(1);
    driver.setBoard(boardValues({".....", ".....", ".1.1.", ".....", "....."}));
    driver.setNext({1});
    driver.beginDrop(2, 2);
    sounds.clear();
    driver.bomb(2);
    EXPECT_EQ(sounds.front(), 6);
    EXPECT_TRUE(boardHolds({".....", ".....", "..2..", ".....", "....."}));
    EXPECT_EQ(game::GameManager::instance->skillCount, 1);
}

// Only a drop and its cascade keep the tools off the board: while the compound merely turns or
// flies back to its start, every tool works.
TEST_F(DriverTest, tools_work_while_the_compound_turns_or_flies_back) {
    struct Phase {
        const char* name;
        std::vector<int> next;
        std::function<void()> begin;
    };
    const Phase phases[] = {
        {"turning",
         {1, 2},
         [&] {
             const glm::vec3 at = game::DiceCompound::instance->compoundStartPosition;
             driver.engine().input().pushPointerButton(true, {at.x, at.y});
             driver.frame();
             driver.engine().input().pushPointerButton(false, {at.x, at.y});
             driver.frame();
         }},
        {"flying back", {3}, [&] { driver.beginDrop(2, 2); }},  // onto a full tile: refused
    };
    struct Tool {
        const char* name;
        std::function<void()> use;
        gametest::BoardText after;
    };
    const Tool tools[] = {
        {"trash",
         [&] { game::InGameGUI::instance->OnTrashButtonClick(); },
         {"1....", ".....", "..5..", ".....", "....."}},
        {"hammer",
         [&] {
             game::InGameGUI::instance->OnCilckHammer();
             driver.tapTile(0, 0);
         },
         {".....", ".....", "..5..", ".....", "....."}},
        {"bomb", [&] { driver.bomb(2); }, {"1....", ".....", ".....", ".....", "....."}},
    };
    for (const Phase& phase : phases) {
        for (const Tool& tool : tools) {
            SCOPED_TRACE(std::string(phase.name) + ", " + tool.name);
            game::GameManager::instance->RestartGame(1);
            driver.runUntilIdle();
            game::DiceCompound& compound = *game::DiceCompound::instance;
            giveBombs(1);
            driver.setCoins(500);
            driver.setBoard(boardValues({"1....", ".....", "..5..", ".....", "....."}));
            driver.setNext(phase.next);
            phase.begin();
            ASSERT_TRUE(compound.isBusy());
            ASSERT_FALSE(compound.dropInProgress());
            sounds.clear();
            tool.use();
            driver.runUntilIdle();
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 6), 0);
            EXPECT_TRUE(boardHolds(tool.after));
            EXPECT_EQ(game::ScoreHandler::instance->specialPoints,
                      500 - (tool.name == std::string("bomb") ? 0 : 20));
            // The compound ends at rest at its start, whatever the tool did to it.
            EXPECT_LT(glm::distance(compound.transform().position(),
                                    compound.test->transform().position()),
                      1e-4f);
            EXPECT_FALSE(game::GameManager::instance->gamePaused);
        }
    }
}

TEST(ToolsOffline, without_network_each_hammer_use_raises_the_price_by_30) {
    setenv("QUONTERRA_OFFLINE", "1", 1);
    {
        cli::GameDriver driver({});
        driver.start();
        driver.setBoard(boardValues({"4....", ".....", ".....", ".....", "....."}));
        driver.hammer(0, 0);
        EXPECT_EQ(game::GameManager::instance->HammerPrice, 50);
        EXPECT_EQ(game::ScoreHandler::instance->specialPoints, 80);
    }
    unsetenv("QUONTERRA_OFFLINE");
}

TEST(ExplodeSkillBox, the_board_box_is_open_its_edges_count_as_outside) {
    game::ExplodeSkill skill;  // the default box: -3 < x < 3, -2 < y < 4
    struct Case {
        glm::vec3 position;
        bool inside;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, true},   {{2.99f, 3.99f, 0.0f}, true}, {{3.0f, 0.0f, 0.0f}, false},
        {{0.0f, -2.0f, 0.0f}, false}, {{-3.0f, 1.0f, 0.0f}, false}, {{0.0f, 4.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(skill.insideBoard(c.position), c.inside) << c.position.x << ", " << c.position.y;
    }
}

TEST_F(DriverTest, the_first_bomb_drag_ever_records_its_use_and_the_same_press_then_moves_it) {
    giveBombs(1);
    engine::PreferenceStore& prefs = driver.engine().preferences();
    ASSERT_EQ(prefs.getString("first_use_explode", ""), "");
    driver.setBoard(boardValues({".....", ".....", "3....", ".....", "....."}));
    driver.bomb(2);
    EXPECT_EQ(prefs.getString("first_use_explode", ""), "true");
    EXPECT_TRUE(game::ExplodeSkill::instance->Moved);
    EXPECT_EQ(game::ScoreHandler::instance->score, 3);  // the row was still cleared
}
