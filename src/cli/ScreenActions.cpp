/*
 * Works the game's screens as a player would, by pointer clicks and swipes on the real buttons and
 * views. Each action first checks that its screen is open, then finds the control, sends the
 * pointer input and runs frames until the game is idle, so the next action meets a settled screen.
 * Controls come either from a screen's own fields or from a search by object name.
 */
#include "ScreenActions.hpp"

#include <string_view>

#include <glm/vec3.hpp>

#include <engine/core/GameObject.hpp>
#include <engine/render/RenderBackend.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/ScrollRect.hpp>
#include <engine/ui/UIRect.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/screens/SettingsGUI.hpp>
#include <game/screens/SliderController.hpp>
#include <game/screens/Store.hpp>
#include <game/tools/InGameGUI.hpp>

#include "DriverError.hpp"
#include "FrameRunner.hpp"
#include "GameView.hpp"
#include "PointerInput.hpp"

namespace cli {

namespace {

// How far a swipe moves the finger, as a share of the paged view's width: a clear drag that
// stays on the view.
constexpr float kSwipeShare = 0.4f;

// The first button named `name` at or below `root`, active or not.
const engine::Button* findButton(const engine::Transform& root, std::string_view name) {
    // A match on the name without a Button does not end the search; it goes on into the children.
    // Parents come before children and siblings keep their order, so with duplicate names the
    // first in that order wins.
    if (root.gameObject().name == name) {
        if (const auto* found = root.gameObject().getComponent<engine::Button>()) {
            return found;
        }
    }
    for (const engine::Transform* child : root.children()) {
        if (const engine::Button* found = findButton(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The check must come before the return, which follows the manager's pointers without testing
// them.
game::SettingsGUI& openSettingsScreen() {
    if (!settingsShown()) {
        throw DriverError("the settings screen is not open");
    }
    return *game::GUIManager::instance->settingGUI;
}

game::Store& openStoreScreen() {
    if (!storeOpen()) {
        throw DriverError("the store is not open");
    }
    return *game::Store::instance;
}

}  // namespace

void ScreenActions::openSettings() {
    // Found by its object name, so renaming that object in the scene makes this fail with the
    // error below.
    const engine::Button* gear = findButton(inGameDisplay().transform(), "SettingsButton");
    if (!gear) {
        throw DriverError("the game has no settings button");
    }
    pointer_->clickReachable(*gear);
    frames_->runUntilIdle();
}

void ScreenActions::closeSettings() {
    const game::SettingsGUI& screen = openSettingsScreen();
    const engine::Button* close = findButton(screen.transform(), "SettingsClose");
    if (!close) {
        throw DriverError("the settings screen has no close button");
    }
    pointer_->clickReachable(*close);
    frames_->runUntilIdle();
}

void ScreenActions::pressMasterSwitch() {
    // The open-screen check runs while the argument is worked out, so nothing is clicked when the
    // settings are closed.
    pointer_->clickReachable(
        requiredButton(openSettingsScreen().soundButton, "master sound switch"));
    frames_->runUntilIdle();
}

void ScreenActions::link(Link which) {
    const game::SettingsGUI& screen = openSettingsScreen();
    switch (which) {
        case Link::Contact:
            pointer_->clickReachable(requiredButton(screen.contactButton, "contact button"));
            break;
        case Link::Rate:
            pointer_->clickReachable(requiredButton(screen.rateButton, "rating button"));
            break;
        case Link::GamePage:
            pointer_->clickReachable(requiredButton(screen.gamePageButton, "game page button"));
            break;
        case Link::Feedback:
            // This button is looked up by name under the settings screen, while the other three
            // come from the screen's fields.
            if (const engine::Button* feedback = findButton(screen.transform(), "Feedback")) {
                pointer_->clickReachable(*feedback);
            } else {
                throw DriverError("the settings screen has no feedback button");
            }
            break;
    }
    frames_->runUntilIdle();
}

void ScreenActions::openStore() {
    pointer_->clickReachable(requiredButton(inGameDisplay().storeButton, "store button"));
    frames_->runUntilIdle();
}

void ScreenActions::closeStore() {
    pointer_->clickReachable(requiredButton(openStoreScreen().closeButton, "store close button"));
    frames_->runUntilIdle();
}

void ScreenActions::slide(Swipe way) {
    // Called for its check alone: it throws when the store is closed, before the pages are looked
    // up.
    openStoreScreen();
    const game::SliderController& pages = storePages();
    const engine::ScrollRect* view = pages.rect.get();
    const auto* area = pages.gameObject().getComponent<engine::UIRect>();
    if (!view || !area) {
        throw DriverError("the store's paged view has no scroll view");
    }
    // The middle of the view's local rectangle, carried through its transform to get the point
    // where the finger goes down.
    const glm::vec3 centre = pages.transform().transformPoint(
        glm::vec3(0.5f * (area->localMin() + area->localMax()), 0));
    // The share stays under one half because the swipe starts at the centre. In a view 1000 wide
    // centred on x 500, the reach is 400, so a left swipe ends at 100 and a right one at 900.
    const float reach = kSwipeShare * static_cast<float>(view->screenRect().width);
    const glm::vec2 from{centre.x, centre.y};
    const glm::vec2 to = from + glm::vec2(way == Swipe::Left ? -reach : reach, 0.0f);
    pointer_->swipe(from, to);
    frames_->runUntilIdle();
}

void ScreenActions::pressEffectsSwitch() {
    // Must pass before PauseWindow::instance is followed below, which is done without a test of
    // its own.
    if (!pauseWindowShown()) {
        throw DriverError("the pause window is not open");
    }
    pointer_->clickReachable(
        requiredButton(game::PauseWindow::instance->soundButton, "effects switch"));
    frames_->runUntilIdle();
}

}  // namespace cli
