// The game on windows and phones of every shape: each button a finger can reach is at least 44
// points across on a phone held either way; a wide screen gets the wide arrangement (the board
// as large as the height allows on the left, the display and the tools beside it at readable
// sizes, the popups whole) and going back restores the portrait one exactly; a phone's safe-area
// insets keep the display clear of the notch and the home bar.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include <engine/app/Engine.hpp>
#include <engine/core/Registry.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/Screen.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/ScreenCover.hpp>
#include <engine/ui/UIRect.hpp>
#include <game/board/BoardLayout.hpp>
#include <game/board/WideFraming.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/screens/Store.hpp>
#include <game/services/HouseAdCards.hpp>
#include <game/tools/ExplodeSkill.hpp>
#include <game/tools/InGameGUI.hpp>

#include "GameTestSupport.hpp"

namespace {

using gametest::boardValues;

struct Size {
    int width, height;
};

std::string named(Size size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

// A rectangle on the screen, in pixels.
struct Extent {
    glm::vec2 low{1e9f}, high{-1e9f};
    void add(glm::vec2 point) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    glm::vec2 size() const { return high - low; }
};

Extent hitArea(const engine::Button& button) {
    const engine::UIRect& rect = *button.gameObject().getComponent<engine::UIRect>();
    Extent extent;
    const glm::vec2 lo = rect.localMin(), hi = rect.localMax();
    for (const glm::vec2 corner : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
        extent.add(glm::vec2(button.transform().transformPoint({corner, 0.0f})));
    }
    return extent;
}

// The buttons a finger can press now: active, with a rectangle, and not a full-screen layer
// that only stops presses.
std::vector<const engine::Button*> pressableButtons() {
    std::vector<const engine::Button*> found;
    for (const engine::Button* button : engine::Registry<engine::Button>::all()) {
        const engine::GameObject& object = button->gameObject();
        if (button->isActiveAndEnabled() && object.getComponent<engine::UIRect>() &&
            !object.getComponent<engine::ScreenCover>()) {
            found.push_back(button);
        }
    }
    return found;
}

class WideLayoutTest : public gametest::DriverTest {
  protected:
    void resize(Size size) {
        driver.engine().setScreenSize(size.width, size.height);
        driver.frame();
        driver.runUntilIdle();
    }
    glm::vec2 drawnAt(const glm::vec3& world) {
        return glm::vec2(engine::Camera::main()->worldToScreenPoint(world));
    }
    // Every button of the screen now shown is at least 44 pixels (points, on a screen measured
    // in them) across each way, and inside the screen.
    void expectTouchTargets(const char* screen, Size size) {
        SCOPED_TRACE(screen);
        const std::vector<const engine::Button*> buttons = pressableButtons();
        EXPECT_FALSE(buttons.empty());
        for (const engine::Button* button : buttons) {
            const Extent hit = hitArea(*button);
            EXPECT_GE(std::min(hit.size().x, hit.size().y), 44.0f)
                << button->gameObject().name << " is " << hit.size().x << " x " << hit.size().y
                << " points";
            EXPECT_TRUE(hit.low.x >= 0 && hit.low.y >= 0 && hit.high.x <= size.width &&
                        hit.high.y <= size.height)
                << button->gameObject().name << " reaches past the screen";
        }
    }
};

constexpr Size kPhone{390, 844};
constexpr Size kPhoneSideways{844, 390};

}  // namespace

// [SECTION] touch targets

TEST_F(WideLayoutTest, every_button_is_at_least_44_points_on_a_phone_held_either_way) {
    for (const Size size : {kPhone, kPhoneSideways}) {
        SCOPED_TRACE(named(size));
        resize(size);
        expectTouchTargets("the display", size);
        driver.pause();
        expectTouchTargets("the pause window", size);
        driver.resume();
        driver.openSettings();
        expectTouchTargets("the settings", size);
        driver.closeSettings();
        driver.openStore();
        expectTouchTargets("the store", size);
        driver.click(*game::Store::instance->rewardButton);
        driver.runSeconds(0.5);
        ASSERT_EQ(game::HouseAdCards::instance->shown(), game::HouseAdCards::Card::Rewarded);
        expectTouchTargets("the rewarded ad", size);
        driver.closeAd();
        driver.closeStore();
        driver.setBoard(boardValues({"2....", ".....", ".....", ".....", "....."}));
        driver.click(*game::InGameGUI::instance->hammerButton);
        driver.runUntilIdle();
        expectTouchTargets("hammer mode", size);
        driver.tapTile(0, 0);
        driver.setBoard(boardValues({"12345", "23456", "34561", "45612", "5612."}));
        driver.setNext({3});
        driver.drop(4, 4);
        ASSERT_TRUE(driver.gameOverShown());
        expectTouchTargets("the game over", size);
        if (game::HouseAdCards::instance &&
            game::HouseAdCards::instance->shown() != game::HouseAdCards::Card::None) {
            driver.closeAd();
        }
        driver.restart();
    }
}

// [SECTION] the wide arrangement

namespace {

// The board's tiles on the screen, from the outer edges of its corner tiles.
Extent boardOnScreen(cli::GameDriver& driver) {
    Extent board;
    const float half = game::BoardLayout::kTileSpacing / 2;
    for (const glm::vec3 corner :
         {driver.tile(0, 0).transform().position() + glm::vec3(-half, half, 0),
          driver.tile(4, 4).transform().position() + glm::vec3(half, -half, 0)}) {
        board.add(glm::vec2(engine::Camera::main()->worldToScreenPoint(corner)));
    }
    return board;
}

// A text's height on the screen, in pixels.
float drawnSize(const engine::TextRenderer& text) {
    const glm::vec3 base = text.transform().transformPoint({0, 0, 0});
    const glm::vec3 top = text.transform().transformPoint({0, text.size, 0});
    return glm::length(glm::vec2(top - base));
}

}  // namespace

TEST_F(WideLayoutTest,
       a_wide_screen_shows_the_board_on_the_left_as_high_as_it_allows_and_the_display_beside_it) {
    for (const Size size : {Size{1600, 600}, kPhoneSideways, Size{1920, 1080}}) {
        SCOPED_TRACE(named(size));
        resize(size);
        const Extent board = boardOnScreen(driver);
        EXPECT_GE(board.low.x, 0.0f);
        EXPECT_GE(board.low.y, 0.0f);
        EXPECT_LE(board.high.y, static_cast<float>(size.height));
        EXPECT_LT(board.high.x, 0.5f * static_cast<float>(size.width));
        // The board's 4.5 units of the 5.4 the height shows: 0.83 of it; at 16:9 the width
        // decides, and the whole arrangement (2180 reference pixels across) is 0.88 as large.
        EXPECT_GE(board.size().y, (size.width * 9 >= size.height * 18 ? 0.8f : 0.7f) *
                                      static_cast<float>(size.height));

        // Beside it: the waiting dice, the bomb and every button of the display, whole on the
        // screen.
        const game::DiceCompound& compound = *game::DiceCompound::instance;
        for (const glm::vec3 world : {compound.dices.front()->transform().position(),
                                      game::ExplodeSkill::instance->transform().position()}) {
            const glm::vec2 at = drawnAt(world);
            EXPECT_GT(at.x, board.high.x);
            EXPECT_LT(at.x, static_cast<float>(size.width));
            EXPECT_TRUE(at.y > 0 && at.y < static_cast<float>(size.height));
        }
        const game::InGameGUI& display = *game::InGameGUI::instance;
        for (const engine::Button* button :
             {display.pauseButton.get(), display.trashButton.get(), display.hammerButton.get(),
              display.storeButton.get()}) {
            const Extent hit = hitArea(*button);
            EXPECT_GT(hit.low.x, board.high.x) << button->gameObject().name;
            EXPECT_LE(hit.high.x, static_cast<float>(size.width)) << button->gameObject().name;
            EXPECT_TRUE(hit.low.y >= 0 && hit.high.y <= static_cast<float>(size.height))
                << button->gameObject().name;
        }
        // Its numbers at a readable size: at least 16 pixels on a phone held sideways.
        for (const engine::TextRenderer* text :
             {display.scoreText.get(), display.highScoreText.get(), display.coinsText.get(),
              display.trashPrice.get(), display.hammerText.get()}) {
            EXPECT_GE(drawnSize(*text), 16.0f) << text->gameObject().name;
        }
    }
}

TEST_F(WideLayoutTest,
       going_wide_and_back_moves_the_camera_not_the_board_and_restores_every_place) {
    resize({540, 960});
    const auto places = [this] {
        std::vector<glm::vec3> at;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                at.push_back(driver.tile(column, row).transform().position());
            }
        }
        const game::InGameGUI& display = *game::InGameGUI::instance;
        for (const engine::Button* button :
             {display.pauseButton.get(), display.trashButton.get()}) {
            at.push_back(button->transform().position());
        }
        at.push_back(game::DiceCompound::instance->transform().position());
        at.push_back(game::ExplodeSkill::instance->transform().position());
        at.push_back(engine::Camera::main()->transform().position());
        at.push_back(glm::vec3(engine::Camera::main()->orthographicSize));
        return at;
    };
    const std::vector<glm::vec3> portrait = places();
    resize({1600, 600});
    const std::vector<glm::vec3> wide = places();
    for (std::size_t i = 0; i < 25; ++i) {
        EXPECT_EQ(wide[i], portrait[i]) << "tile " << i;
    }
    EXPECT_NE(wide.back(), portrait.back()) << "the camera refits";
    resize({540, 960});
    const std::vector<glm::vec3> back = places();
    for (std::size_t i = 0; i < portrait.size(); ++i) {
        EXPECT_LT(glm::distance(back[i], portrait[i]), 1e-3f) << "place " << i;
    }
    // And a die still lands where it is released.
    driver.setNext({2});
    driver.drop(2, 2);
    EXPECT_TRUE(gametest::boardHolds({".....", ".....", "..2..", ".....", "....."}));
}

// [SECTION] the safe area

// A phone's insets: the display and the board keep inside them, the tool bar and the top bar
// move in from the edges they hug, and the dimming layer still covers the whole screen.
TEST_F(WideLayoutTest, the_display_keeps_clear_of_the_notch_and_the_home_bar) {
    struct Case {
        Size size;
        engine::Screen::SafeInsets insets;
    };
    for (const Case& c : {Case{kPhone, {0, 0, 34, 47}}, Case{kPhoneSideways, {47, 47, 21, 0}}}) {
        SCOPED_TRACE(named(c.size));
        driver.engine().setSafeInsets({});
        resize(c.size);
        const game::InGameGUI& display = *game::InGameGUI::instance;
        const glm::vec2 pauseBefore = glm::vec2(display.pauseButton->transform().position());
        const glm::vec2 trashBefore = glm::vec2(display.trashButton->transform().position());
        driver.engine().setSafeInsets(c.insets);
        resize(c.size);
        const glm::vec2 low{c.insets.left, c.insets.bottom};
        const glm::vec2 high{static_cast<float>(c.size.width) - c.insets.right,
                             static_cast<float>(c.size.height) - c.insets.top};
        const auto inside = [&](const Extent& extent) {
            return extent.low.x >= low.x - 0.01f && extent.low.y >= low.y - 0.01f &&
                   extent.high.x <= high.x + 0.01f && extent.high.y <= high.y + 0.01f;
        };
        for (const engine::Button* button : pressableButtons()) {
            EXPECT_TRUE(inside(hitArea(*button))) << button->gameObject().name;
        }
        EXPECT_TRUE(inside(boardOnScreen(driver)));
        const glm::vec2 pauseAfter = glm::vec2(display.pauseButton->transform().position());
        const glm::vec2 trashAfter = glm::vec2(display.trashButton->transform().position());
        if (c.insets.top > 0) {
            EXPECT_LE(pauseAfter.y, pauseBefore.y - c.insets.top + 0.01f);
            EXPECT_GE(trashAfter.y, trashBefore.y + c.insets.bottom - 0.01f);
        } else {
            EXPECT_NE(pauseAfter, pauseBefore);
        }

        driver.pause();
        const engine::GameObject* dim = nullptr;
        for (const engine::Transform* child : game::PauseWindow::instance->transform().children()) {
            if (child->gameObject().name == "Dimmer") {
                dim = &child->gameObject();
            }
        }
        ASSERT_NE(dim, nullptr);
        const engine::UIRect& rect = *dim->getComponent<engine::UIRect>();
        EXPECT_TRUE(rect.containsScreenPoint({1, 1}));
        EXPECT_TRUE(rect.containsScreenPoint(
            {static_cast<float>(c.size.width) - 1, static_cast<float>(c.size.height) - 1}));
        driver.resume();
    }
}

// [SECTION] odd screens

// Screens of no usable shape, and a window flipped between portrait and wide every frame: the
// camera keeps a finite fit, and back on a window of the reference shape a die lands where it
// is released.
TEST_F(WideLayoutTest, odd_screens_and_a_window_flipping_every_frame_leave_the_game_playable) {
    for (const Size size : {Size{1, 1}, Size{5000, 10}, Size{10, 5000}, Size{3000, 300}}) {
        SCOPED_TRACE(named(size));
        resize(size);
        const float fit = engine::Camera::main()->orthographicSize;
        EXPECT_TRUE(std::isfinite(fit) && fit > 0.0f) << fit;
    }
    for (int i = 0; i < 60; ++i) {
        driver.engine().setScreenSize(i % 2 ? 1600 : 540, i % 2 ? 600 : 960);
        driver.frame();
    }
    resize({540, 960});
    driver.setNext({4});
    driver.drop(1, 1);
    EXPECT_TRUE(gametest::boardHolds({".....", ".4...", ".....", ".....", "....."}));
}
