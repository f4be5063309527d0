// A window resized mid-game (a new size, a landscape window, a new framebuffer scale): the camera
// is refitted, and a die or the bomb is grabbed where it is drawn and lands where it is released,
// also when the resize comes in the middle of the drag.
#include <optional>
#include <string>

#include <engine/app/Engine.hpp>
#include <engine/input/Input.hpp>
#include <engine/render/Camera.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/tools/ExplodeSkill.hpp>
#include <game/tools/InGameGUI.hpp>

#include "GameTestSupport.hpp"

namespace {

using gametest::boardHolds;
using gametest::boardValues;

struct Size {
    int width, height;
};

class ResizeTest : public gametest::DriverTest {
  protected:
    engine::Input& input() { return driver.engine().input(); }
    glm::vec2 drawnAt(const glm::vec3& world) {
        return glm::vec2(engine::Camera::main()->worldToScreenPoint(world));
    }
    // Where the pointer must be for what it drags to rest on a tile: a lifted object is drawn a
    // tenth of the screen's height above the pointer.
    glm::vec2 pointerFor(const glm::vec3& world) {
        return drawnAt(world) -
               glm::vec2(0.0f, 0.1f * static_cast<float>(engine::Camera::main()->pixelHeight()));
    }
    void resize(Size size) { driver.engine().setScreenSize(size.width, size.height); }

    // Presses on `grabbed` where it is drawn and drags it, as a player does, to rest over
    // `target`, then releases. With `midway`, the screen takes that size halfway through.
    void drag(const glm::vec3& grabbed, const engine::GameObject& target,
              std::optional<Size> midway = std::nullopt) {
        glm::vec2 pointer = drawnAt(grabbed);
        input().pushPointerButton(true, pointer);
        driver.frame();
        constexpr int kSteps = 20;
        for (int i = 0; i < kSteps; ++i) {
            if (midway && i == kSteps / 2) {
                // The pointer stays over the same place of the board as the window changes.
                const glm::vec3 world = engine::Camera::main()->screenToWorldPoint({pointer, 0.0f});
                resize(*midway);
                driver.frame();
                pointer = drawnAt(world);
            }
            const glm::vec2 to = pointerFor(target.transform().position());
            pointer += (to - pointer) / static_cast<float>(kSteps - i);
            input().pushPointerMove(pointer);
            driver.frame();
        }
        for (int i = 0; i < 10; ++i) {
            driver.frame();
        }
        const glm::vec2 release = pointerFor(target.transform().position());
        input().pushPointerMove(release);
        driver.frame();
        input().pushPointerButton(false, release);
        driver.frame();
        driver.runUntilIdle();
    }
};

// Portrait, a little wider than tall (still portrait), and the wide arrangement's shapes.
const Size kSizes[] = {{540, 960}, {1080, 960}, {2160, 3840}, {720, 960},
                       {400, 960}, {1600, 600}, {844, 390},   {1920, 1080}};

std::string named(Size size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

}  // namespace

TEST_F(ResizeTest, after_a_resize_the_board_is_on_screen_and_a_die_lands_where_released) {
    for (const Size size : kSizes) {
        SCOPED_TRACE(named(size));
        driver.setBoard(boardValues({".....", ".....", ".....", ".....", "....."}));
        driver.setNext({3});
        resize(size);
        driver.frame();
        const game::DiceCompound& compound = *game::DiceCompound::instance;
        for (const glm::vec3& world :
             {driver.tile(0, 0).transform().position(), driver.tile(4, 4).transform().position(),
              compound.transform().position()}) {
            const glm::vec2 at = drawnAt(world);
            EXPECT_TRUE(at.x > 0 && at.y > 0 && at.x < size.width && at.y < size.height)
                << "drawn off the screen at " << at.x << ", " << at.y;
        }
        drag(compound.dices.front()->transform().position(), driver.tile(1, 3).gameObject());
        EXPECT_TRUE(boardHolds({".....", ".....", ".....", ".3...", "....."}));
    }
}

TEST_F(ResizeTest, a_drag_that_spans_a_resize_still_lands_where_released) {
    for (const Size size : kSizes) {
        SCOPED_TRACE(named(size));
        resize({1080, 1920});
        driver.frame();
        driver.setBoard(boardValues({".....", ".....", ".....", ".....", "....."}));
        driver.setNext({4});
        const game::DiceCompound& compound = *game::DiceCompound::instance;
        drag(compound.dices.front()->transform().position(), driver.tile(3, 1).gameObject(), size);
        EXPECT_TRUE(boardHolds({".....", "...4.", ".....", ".....", "....."}));
    }
}

TEST_F(ResizeTest, after_a_resize_the_bomb_is_grabbed_where_it_is_drawn_and_clears_its_row) {
    for (const Size size : kSizes) {
        SCOPED_TRACE(named(size));
        driver.setBoard(boardValues({"1....", ".....", "..5.2", ".....", "....."}));
        game::GameManager::instance->skillCount = 1;
        game::GameManager::instance->canDragSkill = true;
        game::InGameGUI::instance->RefreshSkillCount();
        game::GameManager::instance->resync();
        resize(size);
        driver.frame();
        drag(game::ExplodeSkill::instance->transform().position(), driver.tile(2, 2).gameObject());
        EXPECT_TRUE(boardHolds({"1....", ".....", ".....", ".....", "....."}));
        EXPECT_EQ(game::GameManager::instance->skillCount, 0);
    }
}
