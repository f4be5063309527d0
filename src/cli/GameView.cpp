/*
 * Answers questions about the running game by looking up its parts through their static instances
 * on each call, keeping nothing between calls. Functions that hand out a part throw a DriverError
 * when it is absent, while the yes-or-no questions take absence as an answer. gameAtRest() joins
 * the separate signs of movement into one, going through the board's parts and popups first and
 * the settings and store screens last.
 */
#include "GameView.hpp"

#include <cmath>
#include <string>

#include <engine/render/Camera.hpp>
#include <game/board/GameManager.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/merge/Merger.hpp>
#include <game/scenes/WideLayout.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/screens/SettingsGUI.hpp>
#include <game/screens/SliderController.hpp>
#include <game/screens/Store.hpp>
#include <game/tools/InGameGUI.hpp>
#include <rules/Board.hpp>

namespace cli {

namespace {

// How near its page the paged view must stand to be at rest, in its normalized position (about a
// pixel on the store's three pages).
constexpr float kPageRest = 1e-3f;

// May return null: storePages() turns that into an error, while screensAtRest() takes it to mean
// that no page can move.
game::SliderController* findStorePages(const game::Store& store) {
    return store.gameObject().getComponentInChildren<game::SliderController>(true);
}

bool clipPlaying(const engine::Ref<engine::ClipAnimation>& animation) {
    return animation && animation->isPlaying();
}

// The settings screen's clip counts only while the screen shows: closing hides it mid-clip.
bool screensAtRest() {
    const game::GUIManager* screens = game::GUIManager::instance.get();
    // settingsShown() has already found both the manager and its settings screen, so it must stay
    // on the left of this test: `screens` can be null.
    if (settingsShown() && clipPlaying(screens->settingGUI->animation)) {
        return false;
    }
    const game::Store* store = game::Store::instance.get();
    if (!store) {
        return true;
    }
    // Tested before storeOpen(), so that a clip still playing after the store's blocker is
    // switched off counts as movement.
    if (clipPlaying(store->animation)) {
        return false;
    }
    // Pages move only under a finger or in the glide after it, and only while the store is open.
    if (!storeOpen()) {
        return true;
    }
    const game::SliderController* pages = findStorePages(*store);
    if (!pages || !pages->rect) {
        return true;
    }
    const engine::ScrollRect& view = *pages->rect;
    // A released view is at rest only near its target: with the target at 0.5, a position of
    // 0.4995 is near enough and 0.498 is not. An exact comparison could wait for a glide that
    // stops just short.
    return !pages->isDrag && !view.dragging() &&
           std::abs(view.horizontalNormalizedPosition() - pages->targethorizontal) < kPageRest;
}

}  // namespace

const engine::Button& requiredButton(const engine::Ref<engine::Button>& ref, const char* what) {
    if (!ref) {
        throw DriverError(std::string("the game has no ") + what);
    }
    return *ref;
}

game::DiceCompound& compound() {
    return required(game::DiceCompound::instance, "the game has no compound");
}

game::InGameGUI& inGameDisplay() {
    return required(game::InGameGUI::instance, "the in-game display is not there");
}

engine::Camera& camera() {
    engine::Camera* main = engine::Camera::main();
    if (!main) {
        throw DriverError("the game has no camera");
    }
    return *main;
}

game::GridTile& boardTile(int column, int row) {
    // Must come before the casts below, where a negative column or row would turn into a huge
    // index.
    if (!rules::Tile{column, row}.onBoard()) {
        throw DriverError("no tile at column " + std::to_string(column) + ", row " +
                          std::to_string(row) + " (both run 0 to " +
                          std::to_string(rules::kBoardSize - 1) + ")");
    }
    const game::GameManager* manager = game::GameManager::instance.get();
    if (!manager || !manager->gridRowsContainer) {
        throw DriverError("the game has no board");
    }
    const auto& rows = manager->gridRowsContainer->gridRows;
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    // Rows are looked up first: column 3, row 1 is tiles[3] of gridRows[1]. Either reference may
    // be unset, and the row has to be tested before its tiles are reached.
    if (!rows[r] || !rows[r]->tiles[c]) {
        throw DriverError("the board has no tile at column " + std::to_string(column) + ", row " +
                          std::to_string(row));
    }
    return *rows[r]->tiles[c];
}

std::vector<int> waitingDice() {
    std::vector<int> values;
    const game::DiceCompound& holder = compound();
    for (const engine::Ref<game::Dice>& die : holder.dices) {
        // A die counts as waiting only while it hangs directly under the compound. Entries that
        // are unset or have another parent are skipped, and the rest keep the order of `dices`.
        if (die && die->transform().parent() == &holder.transform()) {
            values.push_back(die->diceValue);
        }
    }
    return values;
}

bool gameOverShown() {
    return game::GameOver::Instance && game::GameOver::Instance->shown();
}

bool pauseWindowShown() {
    return game::PauseWindow::instance && game::PauseWindow::instance->shown();
}

bool settingsShown() {
    const game::GUIManager* screens = game::GUIManager::instance.get();
    return screens && screens->settingGUI && screens->settingGUI->gameObject().activeInHierarchy();
}

// Goes by the blocker's own active flag, so it says nothing about whether the panel has stopped
// moving; screensAtRest() asks the store's clip for that.
bool storeOpen() {
    const game::Store* store = game::Store::instance.get();
    return store && store->blocker && store->blocker->activeSelf();
}

game::SliderController& storePages() {
    const game::Store& store = required(game::Store::instance, "the game has no store");
    game::SliderController* pages = findStorePages(store);
    if (!pages) {
        throw DriverError("the store has no paged view");
    }
    return *pages;
}

bool inGameDisplayShown() {
    const game::GUIManager* screens = game::GUIManager::instance.get();
    return screens && screens->inGameGUI && screens->inGameGUI->gameObject().activeInHierarchy();
}

// One moving part is enough for false, and a part that does not exist cannot hold the game up.
// With none of the instances there the answer is therefore true, which is why awaitFirstGame()
// also asks for the scene and the display.
bool gameAtRest() {
    if (game::DiceCompound::instance && game::DiceCompound::instance->isBusy()) {
        return false;
    }
    if (game::Merger::instance && game::Merger::instance->tokenFlying()) {
        return false;
    }
    if (game::GameOver::Instance && game::GameOver::Instance->animating()) {
        return false;
    }
    if (game::PauseWindow::instance && game::PauseWindow::instance->animating()) {
        return false;
    }
    // A change of arrangement for the screen's shape waits for the game to rest, then moves
    // the waiting dice: an action waits for it as for any movement.
    if (game::WideLayout::instance && !game::WideLayout::instance->settled()) {
        return false;
    }
    return screensAtRest();
}

}  // namespace cli
