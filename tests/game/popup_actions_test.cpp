// Each popup's one main action looks like it: the only filled accent button on its card, and the
// largest; the popup's other buttons are quieter and smaller.
#include <vector>

#include <gtest/gtest.h>

#include <engine/ui/Button.hpp>
#include <engine/ui/UIImage.hpp>
#include <game/art/Palette.hpp>
#include <game/board/GameManager.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/screens/Store.hpp>
#include <game/tools/InGameGUI.hpp>

#include "GameTestSupport.hpp"

namespace {

// The buttons drawn on a card: every button under it with a picture (the dimmer and the press
// blocker lie beside the card, not on it).
void collect(const engine::Transform& at, std::vector<const engine::Button*>& out) {
    if (const auto* button = at.gameObject().getComponent<engine::Button>();
        button && at.gameObject().getComponent<engine::UIImage>()) {
        out.push_back(button);
    }
    for (const engine::Transform* child : at.children()) {
        collect(*child, out);
    }
}

float drawnArea(const engine::Button& button) {
    const auto& image = *button.gameObject().getComponent<engine::UIImage>();
    const glm::vec3 scale = button.transform().lossyScale();
    return image.sprite->size.x * scale.x * image.sprite->size.y * scale.y;
}

// Whether `main` is the card's only accent button and larger than each of the others.
testing::AssertionResult standsOut(const engine::Transform& card, const engine::Button& main) {
    std::vector<const engine::Button*> buttons;
    collect(card, buttons);
    if (buttons.size() < 2) {
        return testing::AssertionFailure() << "the card has " << buttons.size() << " buttons";
    }
    for (const engine::Button* button : buttons) {
        const bool filled = button->gameObject().getComponent<engine::UIImage>()->color ==
                            game::art::Palette::accent;
        if (button == &main && !filled) {
            return testing::AssertionFailure() << "the main action is not filled";
        }
        if (button != &main && filled) {
            return testing::AssertionFailure() << button->gameObject().name << " is filled too";
        }
        if (button != &main && drawnArea(*button) >= drawnArea(main)) {
            return testing::AssertionFailure() << button->gameObject().name << " is as large";
        }
    }
    return testing::AssertionSuccess();
}

using PopupActions = gametest::DriverTest;

}  // namespace

TEST_F(PopupActions, resume_new_game_and_the_rewarded_offer_are_their_popups_main_actions) {
    driver.pause();
    const game::PauseWindow& pause = *game::PauseWindow::instance;
    EXPECT_TRUE(standsOut(pause.PopupObj->transform(), *pause.resumeButton));
    driver.resume();

    driver.openStore();
    const game::Store& store = *game::Store::instance;
    EXPECT_TRUE(standsOut(*store.closeButton->transform().parent(), *store.rewardButton));
    driver.closeStore();

    game::GameManager::instance->showGameOver();
    driver.runSeconds(1);
    const game::GameOver& over = *game::GameOver::Instance;
    EXPECT_TRUE(standsOut(over.PopupObj->transform(), *over.restart));
}
