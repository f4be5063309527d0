/*
 * Plays the game through a scripted driver and checks what the trash, the hammer and the bomb do
 * to the board, the coins, the prices and the display. A board is laid out as five strings, top
 * row first, and a tile is named by column and then row, both counted from 0 at the top left. The
 * driver presses, taps or drags, and the outcome is read from the GameManager, ScoreHandler and
 * InGameGUI singletons and from the log of sounds. That state carries over between the passes of a
 * loop, so a loop must put back whatever its expected numbers depend on.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include <glm/geometric.hpp>

#include <cli/GameView.hpp>
#include <engine/app/Engine.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/physics/Physics2D.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/Text.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/GridTile.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/FittedLabel.hpp>
#include <game/shared/LanguageHelper.hpp>
#include <game/tools/ExplodeSkill.hpp>
#include <game/tools/HammerOverlay.hpp>
#include <game/tools/InGameGUI.hpp>

#include "GameTestSupport.hpp"

namespace {

using gametest::boardHolds;
using gametest::boardValues;
using gametest::DriverTest;

// Counts by tag over the whole active scene, not tile by tile. The callers compare the result with
// the exact number of dice on the board, so nothing beside the board may be found under this tag.
int diceOnBoard() {
    std::vector<engine::GameObject*> dice;
    engine::World::current().scenes.active().findAllWithTag("Dice", dice);
    return static_cast<int>(dice.size());
}

// Sets the charges and the unlock together, because the bomb needs both before it can be used. The
// fields are written directly, so the shown count has to be refreshed and the manager resynced
// afterwards.
void giveBombs(int count) {
    game::GameManager::instance->skillCount = count;
    game::GameManager::instance->canDragSkill = true;
    game::InGameGUI::instance->RefreshSkillCount();
    game::GameManager::instance->resync();
}

// The overlay component sits on the mask object, which is inactive outside hammer mode. Tests may
// still call this before they enter the mode, to read or adjust the overlay. It dereferences
// without a check, so the GUI must already exist.
game::HammerOverlay& hammerOverlay() {
    return *game::InGameGUI::instance->UIMask->getComponent<game::HammerOverlay>();
}

engine::GameObject& hammerHint() {
    return *hammerOverlay().hint;
}

// A world point in the reference pixels of the display's canvas.
glm::vec2 onCanvas(const glm::vec3& world) {
    // The conversion goes through screen pixels, so the result depends on the camera and the
    // window size of the moment. After a resize, let a frame run and convert again.
    const glm::vec3 pixel = engine::Camera::main()->worldToScreenPoint(world);
    return engine::Canvas::enclosing(hammerOverlay().gameObject())->screenToCanvas(pixel);
}

// The rectangle a centred picture covers, in its parent's units.
struct Area {
    glm::vec2 low, high;
    // Both bounds are strict: a point exactly on an edge is outside. Two areas that share an edge
    // therefore both leave that edge uncovered, which is why the dimming test samples a little way
    // off it.
    bool contains(glm::vec2 point) const {
        return point.x > low.x && point.x < high.x && point.y > low.y && point.y < high.y;
    }
};
// Works for a picture that is centred on its position and not rotated. With position (100, 50),
// scale (2, 1) and side 100 the half size is (100, 50), so the area runs from (0, 0) to (200,
// 100).
Area areaOf(const engine::Transform& picture, float side) {
    const glm::vec2 centre = picture.localPosition;
    const glm::vec2 half = glm::vec2(picture.localScale) * side / 2.0f;
    return {centre - half, centre + half};
}

}  // namespace

// Both prices start at 20. The hammer rises by the step itself, the trash by the step or 20,
// whichever is larger. A step of 25 takes both to 20 + 25 + 25 = 70; a step of 10 takes the hammer
// to 40 but the trash to 20 + 20 + 20 = 60.
TEST_F(DriverTest, prices_rise_by_the_step_and_the_trash_by_at_least_20) {
    struct Case {
        int step;
        int hammerAfterTwo, trashAfterTwo;
    };
    for (const Case& c : {Case{25, 70, 70}, Case{30, 80, 80}, Case{10, 40, 60}}) {
        // The restart brings both prices back to 20. Without it the second case would begin from
        // the prices the first one left behind.
        game::GameManager::instance->RestartGame(1);
        driver.runUntilIdle();
        // Despite its name this one field drives the hammer's price as well as the trash's.
        game::GameManager::instance->trashPriceAdd = c.step;
        // Enough for every case: at a step of 30 each tool costs 20 and then 50, so the four uses
        // take 140 together.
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
    // Four full rows make 20 dice, less the one that was hit.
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
    // The miss is a tap on an empty tile inside the grid. It must end the mode just as a hit does,
    // but leave the 100 starting coins and the price of 20 alone.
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
    // Guards the index below: the token is the second child of the bomb's place, and it exists
    // only once the merge has brought it there.
    ASSERT_GE(skill.transform().children().size(), 2u);
    // The same object is checked before and after the tap, so the token has to be deactivated and
    // activated again, not destroyed and rebuilt.
    engine::GameObject& token = skill.transform().children()[1]->gameObject();
    driver.click(*game::InGameGUI::instance->hammerButton);
    EXPECT_FALSE(token.activeSelf());
    driver.tapTile(0, 0);
    EXPECT_TRUE(token.activeSelf());
}

// The only die is in row 0 and the bomb goes to row 3, so nothing can be cleared. The charge is
// still spent, 2 to 1, and the shown count has to follow it.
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
    // In each pair just one condition fails: no charge though unlocked, then two charges though
    // locked. The fields are set here directly because giveBombs would always unlock. The board is
    // not laid again for the second pass, since the first must have left it as it was.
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
        // The cascade of the previous pass turned the 1s into a 2, so the board has to be laid
        // again for the next tool.
        driver.setBoard(board);
        driver.setNext({1});
        // Starts the drop and returns while it is still under way. The sounds are cleared after
        // it, so that those logged so far do not count against the tool.
        driver.beginDrop(2, 2);
        sounds.clear();
        tool.press();
        // A refused press logs sound 6 and nothing else. This must be read before the cascade runs
        // on, as its own sounds would join the list.
        EXPECT_EQ(sounds, std::vector<int>{6}) << tool.name;
        driver.runUntilIdle();
        EXPECT_TRUE(boardHolds({".....", ".....", "..2..", ".....", "....."})) << tool.name;
        // A refusal takes no coins, so both passes end with the 500 set before the loop.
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
    // Only the first sound is checked, unlike for the other tools: the bomb's drag takes time, and
    // the cascade may add sounds of its own behind the refusal.
    EXPECT_EQ(sounds.front(), 6);
    // Nothing waits for idle before this line, so the merge has to finish within the time the
    // bomb's drag takes.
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
             // The stored start position is passed on unchanged as the pointer's position. Press
             // and release fall at the same point in separate frames, which makes a tap and not a
             // drag, and after just these two frames the turn is still going on.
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
    // What each tool leaves of the same board: the trash touches no die on it, the hammer breaks
    // the 1 at (0, 0), and the bomb clears row 2 with its 5.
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
            // Each of the six combinations starts from a fresh game. Otherwise the price would
            // rise from one use to the next and the fixed cost of 20 below would no longer hold.
            game::GameManager::instance->RestartGame(1);
            driver.runUntilIdle();
            game::DiceCompound& compound = *game::DiceCompound::instance;
            giveBombs(1);
            driver.setCoins(500);
            driver.setBoard(boardValues({"1....", ".....", "..5..", ".....", "....."}));
            driver.setNext(phase.next);
            phase.begin();
            // These two checks prove the phase is the intended one: the compound is moving, but
            // not in a drop. If it were already at rest, the rest of the pass would succeed
            // without testing anything.
            ASSERT_TRUE(compound.isBusy());
            ASSERT_FALSE(compound.dropInProgress());
            sounds.clear();
            tool.use();
            driver.runUntilIdle();
            // Sound 6 is what a refused tool logs, so its absence shows the press was accepted.
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 6), 0);
            EXPECT_TRUE(boardHolds(tool.after));
            // The trash and the hammer cost 20 and leave 480; the bomb costs a charge and no
            // coins, so 500 stay. The std::string makes this compare the text; two plain char
            // pointers would compare addresses.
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

// Uses no fixture, because the variable has to be set before the driver is built and started. From
// the starting values of 20 and 100 one use gives a price of 20 + 30 = 50 and leaves 100 - 20 = 80
// coins.
TEST(ToolsOffline, without_network_each_hammer_use_raises_the_price_by_30) {
    setenv("QUONTERRA_OFFLINE", "1", 1);
    {
        // The inner block ends the driver's life before the variable is removed, so the whole game
        // runs under one setting. The environment belongs to the process, hence the removal for
        // the tests that follow.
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
    // Two points inside, one of them close to the upper right corner, then one point on each of
    // the four edges. A comparison loosened to accept equality would fail on its edge.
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
    // The row holds a single 3, which scores its own value. A first press that only recorded the
    // use would leave the score at 0.
    EXPECT_EQ(game::ScoreHandler::instance->score, 3);  // the row was still cleared
}

TEST_F(DriverTest, the_cancel_button_and_escape_leave_hammer_mode_taking_nothing) {
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"cancel button", [&] { driver.click(*game::InGameGUI::instance->cancelHammer); }},
        {"escape", [&] { driver.key(engine::Key::Escape); }},
    };
    // Kept as text so that the same rows both lay the board and check it afterwards.
    const gametest::BoardText board = {"12...", ".....", "..3..", ".....", "....4"};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        driver.setCoins(100);
        driver.setBoard(boardValues(board));
        driver.click(*game::InGameGUI::instance->hammerButton);
        ASSERT_TRUE(game::InGameGUI::instance->useHammer);
        // Cleared after the mode is entered, so only the sounds of leaving it are judged.
        sounds.clear();
        way.leave();
        EXPECT_FALSE(game::InGameGUI::instance->useHammer);
        EXPECT_FALSE(game::GameManager::instance->gamePaused);
        EXPECT_FALSE(game::InGameGUI::instance->UIMask->activeSelf());
        EXPECT_FALSE(cli::pauseWindowShown());  // Escape leaves hammer mode first, and only that
        EXPECT_TRUE(boardHolds(board));
        EXPECT_EQ(game::ScoreHandler::instance->specialPoints, 100);
        // No restart separates the two passes, so a price raised by the first way out would also
        // show up in the second.
        EXPECT_EQ(game::GameManager::instance->HammerPrice, 20);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 2), 0);
        // Out of hammer mode, a tap on a die is no pick.
        driver.tapTile(2, 2);
        EXPECT_TRUE(boardHolds(board));
        EXPECT_EQ(game::ScoreHandler::instance->specialPoints, 100);
    }
}

TEST_F(DriverTest, a_press_on_the_cancel_button_is_no_pick_even_over_a_die) {
    driver.setBoard(boardValues({"....3", ".....", ".....", ".....", "....."}));
    // The hint row moved down onto the board's top row puts the button over tile (4, 0).
    game::HammerOverlay& overlay = hammerOverlay();
    const glm::vec3 die = driver.tile(4, 0).transform().position();
    // The die's centre lies below the board's top edge, so the gap comes out negative and pulls
    // the row down over the board. It is set before the button is pressed, so that the mode opens
    // with the row already there.
    overlay.rowGap = onCanvas(die).y - onCanvas(overlay.board.max()).y;
    driver.click(*game::InGameGUI::instance->hammerButton);
    const engine::Button& cancel = *game::InGameGUI::instance->cancelHammer;
    // The button's position is used directly as a screen pixel, and the camera turns it into the
    // world point behind the button.
    const glm::vec3 pixel = cancel.transform().position();
    engine::BoxCollider2D* under =
        engine::Physics2D::overlapPoint(engine::Camera::main()->screenToWorldPoint(pixel));
    ASSERT_NE(under, nullptr);
    // Proves the setup: the tile with the 3 really lies under the button. A click that got through
    // to the world would break that die, so without this check the test could pass with the button
    // somewhere else.
    ASSERT_EQ(under->gameObject().getComponent<game::GridTile>(), &driver.tile(4, 0));
    driver.click(cancel);
    EXPECT_FALSE(game::InGameGUI::instance->useHammer);
    EXPECT_TRUE(boardHolds({"....3", ".....", ".....", ".....", "....."}));
    EXPECT_EQ(game::ScoreHandler::instance->specialPoints, 100);
}

TEST_F(DriverTest, the_hint_and_the_cancel_button_show_only_in_hammer_mode) {
    const engine::GameObject& hint = hammerHint();
    const engine::GameObject& cancel = game::InGameGUI::instance->cancelHammer->gameObject();
    driver.setBoard(boardValues({"2....", ".....", ".....", ".....", "....."}));
    // Asks about the hierarchy, not the object's own flag: an object can be switched on itself and
    // still be hidden by an inactive parent.
    EXPECT_FALSE(hint.activeInHierarchy());
    EXPECT_FALSE(cancel.activeInHierarchy());
    driver.click(*game::InGameGUI::instance->hammerButton);
    EXPECT_TRUE(hint.activeInHierarchy());
    EXPECT_TRUE(cancel.activeInHierarchy());
    EXPECT_EQ(hint.getComponent<engine::TextRenderer>()->text.str(), "Tap a die to break it");
    driver.tapTile(0, 0);
    EXPECT_FALSE(hint.activeInHierarchy());
    EXPECT_FALSE(cancel.activeInHierarchy());
    // The bomb's drag dims the world but says nothing of the hammer.
    giveBombs(1);
    // The hammer has just broken the only die, so the bomb gets a new one in its row.
    driver.setBoard(boardValues({"2....", ".....", ".....", ".....", "....."}));
    driver.bomb(0);
    EXPECT_FALSE(hint.activeInHierarchy());
}

// The dims meet at the board's edges without a gap or an overlap, on a window of the reference
// shape, a taller and a landscape one, so everything around the board is dimmed once and the
// board not at all (the world's board mask dims it).
// The dim shows the display as it is, dimmed: no price, count or button picture goes missing
// while hammer mode waits for its tap.
TEST_F(DriverTest, hammer_mode_keeps_the_prices_the_coins_and_the_pause_button_in_sight) {
    driver.setBoard(boardValues({"2....", ".....", ".....", ".....", "....."}));
    driver.click(*game::InGameGUI::instance->hammerButton);
    // Gives any change of colour time to finish, so the alphas below are final values and not ones
    // read halfway.
    driver.runSeconds(0.5);
    const game::ExplodeSkill& display = *game::ExplodeSkill::instance;
    for (const auto* text : {&display.coinText, &display.scoreText, &display.trashText}) {
        // Checks that the reference is set before it is followed; a missing text stops the test
        // here.
        ASSERT_TRUE(*text);
        EXPECT_TRUE((*text)->gameObject().activeInHierarchy()) << (*text)->gameObject().name;
    }
    // The picture itself must stay fully opaque: the darkening comes from the layer over it, not
    // from fading it.
    EXPECT_FLOAT_EQ(display.trashImageCoins->color.a, 1.0f);
    EXPECT_FLOAT_EQ(display.pauseButton->gameObject().getComponent<engine::UIImage>()->color.a,
                    1.0f);
    EXPECT_TRUE(hammerOverlay().boardMask->activeSelf());
}

TEST_F(DriverTest, hammer_mode_dims_everything_around_the_board_once_and_the_board_not) {
    driver.setBoard(boardValues({"2....", ".....", ".....", ".....", "....."}));
    driver.click(*game::InGameGUI::instance->hammerButton);
    game::HammerOverlay& overlay = hammerOverlay();
    for (const auto& [width, height] :
         {std::pair{540, 960}, std::pair{390, 844}, std::pair{1600, 600}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        driver.engine().setScreenSize(width, height);
        // The new size needs a frame to reach the camera and the canvas. The board's corners are
        // converted only after it, and again for each window.
        driver.frame();
        const glm::vec2 low = onCanvas(overlay.board.min());
        const glm::vec2 high = onCanvas(overlay.board.max());
        const glm::vec2 middle = (low + high) / 2.0f;
        // Large enough to keep the samples off the edges, where the strict bounds would count no
        // dim at all, and small enough to reveal a narrow gap or overlap.
        const float step = 2.0f;  // reference pixels off an edge
        // Adding a plain number to a vector moves both coordinates, so these are points just
        // within the corners, and the middle.
        const glm::vec2 inside[] = {low + step, high - step, {low.x + step, high.y - step}, middle};
        // One point beyond each side, two beyond opposite corners, where neighbouring dims could
        // overlap, and two 900 away to show that the dims reach far out.
        const glm::vec2 outside[] = {{middle.x, high.y + step},
                                     {middle.x, low.y - step},
                                     {low.x - step, middle.y},
                                     {high.x + step, middle.y},
                                     low - step,
                                     high + step,
                                     {middle.x, high.y + 900},
                                     {low.x - 900, low.y - 900}};
        // Counts the dims over a point: 0 outside the board means a gap, 2 means an overlap that
        // would be darkened twice. The dims' local positions must be in the same canvas units as
        // the point for this to hold.
        const auto covering = [&](glm::vec2 point) {
            int count = 0;
            for (const engine::Ref<engine::GameObject>& dim : overlay.dims) {
                count += areaOf(dim->transform(), overlay.dimSize).contains(point) ? 1 : 0;
            }
            return count;
        };
        for (const glm::vec2 point : inside) {
            EXPECT_EQ(covering(point), 0) << point.x << ", " << point.y;
        }
        for (const glm::vec2 point : outside) {
            EXPECT_EQ(covering(point), 1) << point.x << ", " << point.y;
        }
    }
    EXPECT_TRUE(overlay.boardMask->activeSelf());
    // The tile is empty, but any tap on the board ends the mode, and the board's mask has to go
    // with it. The window still has the last shape of the loop, 1600 x 600.
    driver.tapTile(4, 4);
    EXPECT_FALSE(overlay.boardMask->activeSelf());
}

// In every shipped language the hint keeps a readable size within its width, and that width lies
// over the board, left of the cancel button.
TEST_F(DriverTest, the_hint_fits_over_the_board_left_of_the_cancel_button_in_every_language) {
    driver.setBoard(boardValues({"2....", ".....", ".....", ".....", "....."}));
    driver.click(*game::InGameGUI::instance->hammerButton);
    const game::HammerOverlay& overlay = hammerOverlay();
    engine::GameObject& hint = hammerHint();
    const game::FittedLabel& fitted = *hint.getComponent<game::FittedLabel>();
    // A base size of 0 or less means none is recorded, and the renderer's current size stands in
    // for it.
    const float base =
        fitted.baseSize > 0 ? fitted.baseSize : hint.getComponent<engine::TextRenderer>()->size;
    const float centre = hint.transform().localPosition.x;
    const float cancelLeft = overlay.cancel->transform().localPosition.x - overlay.cancelSize / 2;
    // The label is centred, so it reaches half its width to either side: centre 0 and width 600
    // would cover -300 to 300. The whole allowed width is checked, not one text, so the result
    // holds for every language.
    EXPECT_GE(centre - fitted.maxWidth / 2, onCanvas(overlay.board.min()).x);
    EXPECT_LE(centre + fitted.maxWidth / 2, cancelLeft);
    engine::GameObject& probe = engine::World::current().scenes.active().createObject("Probe");
    // A separate line without the fitting, so that its width is the text's natural width at the
    // base size.
    engine::TextRenderer& line = engine::createText(probe.transform(), "Line", "", base);
    for (const char* language : {"English", "German", "French", "Spanish", "Portuguese", "Russian",
                                 "Japanese", "Korean", "ChineseSimplified", "ChineseTraditional"}) {
        game::LanguageHelper::SetLanguage(language);
        const std::string text = game::LanguageHelper::GetString("hammer_hint", "");
        // Stops on an empty text before its width is used as a divisor below.
        ASSERT_FALSE(text.empty()) << language;
        line.text = text;
        // Shrinks only when the text is too wide and never enlarges. With a base of 60 and 600
        // allowed, a width of 800 gives 60 * 0.75 = 45 and passes, a width of 1000 gives 36 and
        // fails, and a width of 300 stays at 60.
        const float size = base * std::min(1.0f, fitted.maxWidth / line.width());
        EXPECT_GE(size, 40.0f) << language << ": " << text;
    }
}
