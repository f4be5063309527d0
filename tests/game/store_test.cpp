// The store and the menu events as the player reaches them: the store slides in over the dimming
// layer from the display or the game-over popup and pauses the game; the rewarded offer shows a
// rewarded ad; the trash can's fly-out plays its "eat".
#include <string>
#include <vector>

#include <engine/app/Engine.hpp>
#include <engine/core/World.hpp>
#include <engine/platform/HostBridge.hpp>
#include <engine/render/ClipAnimation.hpp>
#include <engine/ui/Button.hpp>
#include <game/board/GameManager.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/MaskLayerController.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/screens/SettingsGUI.hpp>
#include <game/screens/SliderController.hpp>
#include <game/screens/Store.hpp>
#include <game/screens/UIEvent.hpp>
#include <game/services/HouseAdCards.hpp>
#include <game/tools/InGameGUI.hpp>

#include "GameTestSupport.hpp"
#include "support/HostCalls.hpp"
#include "support/LogCapture.hpp"

namespace {

using gametest::DriverTest;

constexpr double kClipSeconds = 0.5;  // longer than the store's clips

// The instance is dereferenced without a check, so these helpers work only while a game with a
// Store is running.
game::Store& store() {
    return *game::Store::instance;
}
bool paused() {
    return game::GameManager::instance->gamePaused;
}
bool masked() {
    return game::MaskLayerController::instance->shown();
}
// Whether the panel rests in view.
bool storeInView() {
    // The comparison is exact, so a panel still sliding normally counts as out of view. Tests
    // therefore run the clip to its end before they ask.
    return store().animation->transform().localPosition.y == 0.0f;
}

class StoreTest : public DriverTest {
  protected:
    // Presses the button the player would press, then lets the slide finish, so that a test sees
    // the panel at rest and not halfway.
    void openFromDisplay() {
        driver.click(*game::InGameGUI::instance->storeButton);
        driver.runSeconds(kClipSeconds);
    }
    void closeStore() {
        driver.click(*store().closeButton);
        driver.runSeconds(kClipSeconds);
    }
};

}  // namespace

TEST_F(StoreTest, the_store_opens_over_the_mask_pauses_the_game_and_closes_again) {
    EXPECT_FALSE(storeInView());
    // Drops what was recorded before the first press, so that the comparison at the end covers
    // just this opening and closing.
    sounds.clear();
    openFromDisplay();
    EXPECT_TRUE(storeInView());
    EXPECT_TRUE(paused());
    EXPECT_TRUE(masked());
    EXPECT_EQ(store().storeText->text, "Store");

    closeStore();
    EXPECT_FALSE(storeInView());
    // A closed store only rests out of view; its object stays active.
    EXPECT_TRUE(store().gameObject().activeInHierarchy());
    EXPECT_FALSE(paused());
    EXPECT_FALSE(masked());
    // One entry for the opening press and one for the closing press; a sound played twice would
    // make the list longer.
    EXPECT_EQ(sounds, (std::vector<int>{0, 0}));
}

TEST_F(StoreTest, a_drag_while_the_store_is_open_moves_nothing) {
    // Taken before the store opens, so that both ends of the drag can be checked: the target cell
    // stays 0 and the same dice still wait.
    const std::vector<int> waiting = driver.waitingDice();
    openFromDisplay();
    driver.drop(2, 2);
    EXPECT_EQ(driver.tile(2, 2).tileValue, 0);
    EXPECT_EQ(driver.waitingDice(), waiting);
}

TEST_F(StoreTest, opening_twice_and_closing_once_leaves_the_game_unpaused_and_unmasked) {
    // Both calls come before any frame runs. Pause and mask must not add up per opening: with a
    // counter, two openings and one closing would leave 1, and the game would stay paused.
    game::Store::instance->OpenStore();
    game::Store::instance->OpenStore();
    driver.runSeconds(kClipSeconds);
    closeStore();
    EXPECT_FALSE(paused());
    EXPECT_FALSE(masked());
}

TEST_F(StoreTest, the_menu_events_close_store_leaves_the_store_open_and_the_game_paused) {
    game::UIEvent::instance->OpenStore();
    driver.runSeconds(kClipSeconds);
    game::UIEvent::instance->CloseStore();
    // Gives a closing slide the time to finish, so that a store still in view was really left open
    // and is not just on its way out.
    driver.runSeconds(kClipSeconds);
    EXPECT_TRUE(storeInView());
    EXPECT_TRUE(paused());
}

TEST_F(StoreTest, opening_the_store_from_the_display_makes_the_trash_button_interactable) {
    // Switched off first, so that the true found below can only come from the opening.
    game::InGameGUI::instance->trashButton->interactable = false;
    openFromDisplay();
    EXPECT_TRUE(game::InGameGUI::instance->trashButton->interactable);
}

TEST_F(StoreTest, the_open_store_takes_the_presses_meant_for_the_display) {
    openFromDisplay();
    driver.click(*game::InGameGUI::instance->pauseButton);
    driver.click(*game::InGameGUI::instance->trashButton);
    EXPECT_EQ(driver.engine().world().scenes.active().find("PauseWindow"), nullptr);
    EXPECT_EQ(game::ScoreHandler::instance->specialPoints, 100);
}

TEST_F(StoreTest, the_rewarded_offer_shows_a_rewarded_ad_that_pays_100_coins_at_its_end) {
    driver.runSeconds(1.0);  // the rewarded ad of the start-up loads
    openFromDisplay();
    driver.click(*store().rewardButton);
    ASSERT_EQ(game::HouseAdCards::instance->shown(), game::HouseAdCards::Card::Rewarded);
    // Nothing is paid when the ad starts; the coins go from 100 to 200 only once its length has
    // passed.
    EXPECT_EQ(game::ScoreHandler::instance->specialPoints, 100);
    driver.runSeconds(game::HouseAdCards::kRewardedLength + 0.1);
    EXPECT_EQ(game::ScoreHandler::instance->specialPoints, 200);
}

TEST_F(StoreTest, the_game_over_popup_opens_the_store_over_itself_and_the_game_page) {
    // An address of the test's own, so that the one the popup opens can be recognised.
    game::GUIManager::instance->settingGUI->gamePageUrl = "https://example.org/game";
    game::GameManager::instance->showGameOver();
    driver.runSeconds(kClipSeconds + 0.1);
    game::GameOver& popup = *game::GameOver::Instance;

    driver.click(*popup.moreGames);
    // The cast to a reference throws if the driver runs on another host, so the test can't go on
    // without recorded calls.
    const auto& host = dynamic_cast<engine::RecordingHostBridge&>(driver.engine().host());
    EXPECT_EQ(testsupport::openedUrls(host), std::vector<std::string>{"https://example.org/game"});

    driver.click(*popup.store);
    driver.runSeconds(kClipSeconds);
    EXPECT_TRUE(storeInView());
    // The store lies over the popup: its restart is out of reach until the store closes.
    driver.click(*popup.restart);
    // Waits as long as after the later restart press that does close the popup, so a popup still
    // shown here means that the press never reached it.
    driver.runSeconds(kClipSeconds + 0.1);
    EXPECT_TRUE(popup.shown());
    closeStore();
    driver.click(*popup.restart);
    driver.runSeconds(kClipSeconds + 0.1);
    EXPECT_FALSE(popup.shown());
}

TEST_F(DriverTest, the_fly_out_into_the_trash_can_plays_its_eat_once) {
    game::DiceCompound& compound = *game::DiceCompound::instance;
    // Both asserts guard the pointers that the following lines dereference.
    ASSERT_TRUE(compound.dustbin);
    auto* can = compound.dustbin->getComponent<engine::ClipAnimation>();
    ASSERT_NE(can, nullptr);
    // Idle before the call, so the "eat" seen after it was started by the respawn.
    EXPECT_FALSE(can->isPlaying());
    compound.RespawnDiceCompound(game::GameManager::SINGLE_DICE_TYPE);
    EXPECT_EQ(can->playing(), "eat");
    driver.runSeconds(1.0);
    // A clip that looped would still be playing here. The can must also be back at its exact
    // normal scale.
    EXPECT_FALSE(can->isPlaying());
    EXPECT_EQ(compound.dustbin->transform().localScale, glm::vec3(1.0f));
    EXPECT_FALSE(driver.waitingDice().empty());
}

TEST_F(StoreTest, the_swipe_hint_shows_while_a_page_follows_and_goes_on_the_last_page) {
    openFromDisplay();
    const engine::GameObject* hint = engine::World::current().scenes.active().find("SwipeHint");
    ASSERT_NE(hint, nullptr);
    // The steps fit three pages, starting on the first: left to the second (hint), left to the
    // last (no hint), left again without moving, right to the second (hint). If the extra left
    // swipe were counted, the right swipe would only return to the last page and the hint would
    // stay hidden.
    const struct {
        cli::ScreenActions::Swipe way;
        bool hintShown;
    } steps[] = {{cli::ScreenActions::Swipe::Left, true},
                 {cli::ScreenActions::Swipe::Left, false},
                 {cli::ScreenActions::Swipe::Left, false},
                 {cli::ScreenActions::Swipe::Right, true}};
    EXPECT_TRUE(hint->activeSelf());
    for (const auto& step : steps) {
        driver.slide(step.way);
        EXPECT_EQ(hint->activeSelf(), step.hintShown)
            << "page " << game::SliderController::index.get();
    }
}
