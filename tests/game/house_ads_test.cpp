// The house ads in a running game: loads that take half a second, the events in the order an
// ads SDK sends them, the interstitial's 2 s lock, the rewarded card's 5 s countdown (closed
// earlier it grants nothing), an ad that shows once, and the game paused under a card.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/platform/AdsService.hpp>
#include <engine/platform/HostBridge.hpp>
#include <game/board/GameManager.hpp>
#include <game/services/AdmobManager.hpp>
#include <game/services/HouseAdCards.hpp>
#include <game/services/HouseAdsService.hpp>

#include "GameTestSupport.hpp"

namespace {

namespace ads = engine::ads;
using Card = game::HouseAdCards::Card;

// Loads ads through the game's own service and plays them in a driven game. Tests compare the list
// of recorded events as a whole, so a missing, extra or misplaced event fails them.
class HouseAdsTest : public gametest::DriverTest {
  protected:
    // Goes through the manager, so the tests use the very service that the game uses.
    ads::AdsService& service() { return *game::AdmobManager::instance->service(); }
    game::HouseAdCards& cards() { return *game::HouseAdCards::instance; }

    // Records a full-screen ad's events, in order, into `events`.
    void listen(ads::FullScreenAd& ad) {
        // The callbacks write to the fixture's list through this, so an ad must not send events
        // after the fixture is gone.
        ad.events.onAdPaid = [this](const ads::AdValue&) { events.push_back("paid"); };
        ad.events.onAdImpressionRecorded = [this] { events.push_back("impression"); };
        ad.events.onAdClicked = [this] { events.push_back("clicked"); };
        ad.events.onAdFullScreenContentOpened = [this] { events.push_back("opened"); };
        ad.events.onAdFullScreenContentClosed = [this] { events.push_back("closed"); };
        // Keeps the error text in the entry, so a test can check the reason along with the event's
        // place in the order.
        ad.events.onAdFullScreenContentFailed = [this](const ads::AdError& error) {
            events.push_back("failed: " + error.message);
        };
    }

    // Returns the ad ready to show, or null if the load gave none.
    std::shared_ptr<ads::InterstitialAd> loadInterstitial() {
        std::shared_ptr<ads::InterstitialAd> loaded;
        // The callback writes to a local variable by reference, so it has to run before this
        // method returns; the wait below goes past the load delay for that.
        service().loadInterstitial(
            "unit", {},
            [&](std::shared_ptr<ads::InterstitialAd> ad, const ads::AdError*) { loaded = ad; });
        driver.runSeconds(game::HouseAdsService::kLoadDelay + 0.05);
        if (loaded) {
            // Attached between loading and showing, so that the "opened" event is not missed.
            listen(*loaded);
        }
        return loaded;
    }
    // Works as loadInterstitial does, with the same wait and listeners; the reward callback is
    // given later, to show().
    std::shared_ptr<ads::RewardedAd> loadRewarded() {
        std::shared_ptr<ads::RewardedAd> loaded;
        service().loadRewarded(
            "unit", {},
            [&](std::shared_ptr<ads::RewardedAd> ad, const ads::AdError*) { loaded = ad; });
        driver.runSeconds(game::HouseAdsService::kLoadDelay + 0.05);
        if (loaded) {
            listen(*loaded);
        }
        return loaded;
    }

    // Shared by the ad's listeners and the tests' reward callbacks, which puts the reward in order
    // among the other events.
    std::vector<std::string> events;
};

TEST_F(HouseAdsTest, a_load_completes_half_a_second_of_game_time_later) {
    std::shared_ptr<ads::RewardedAd> loaded;
    service().loadRewarded("unit", {},
                           [&](std::shared_ptr<ads::RewardedAd> ad, const ads::AdError* error) {
                               EXPECT_EQ(error, nullptr);
                               loaded = ad;
                           });
    // Checks on both sides of the half second: nothing has arrived at 0.4, and the ad is there at
    // 0.6.
    driver.runSeconds(0.4);
    EXPECT_EQ(loaded, nullptr);
    driver.runSeconds(0.2);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->canShowAd());
    EXPECT_EQ(loaded->responseDescription(), "house ad for unit");
}

TEST_F(HouseAdsTest, the_interstitial_closes_only_after_two_seconds_and_sends_its_events_in_order) {
    const auto ad = loadInterstitial();
    ASSERT_NE(ad, nullptr);
    ad->show();
    ASSERT_EQ(cards().shown(), Card::Interstitial);
    // An ad counts as used as soon as it is shown, not when its card closes.
    EXPECT_FALSE(ad->canShowAd());
    EXPECT_TRUE(game::GameManager::instance->gamePaused);

    // Following the call to action records a click but leaves the card up and does not lift the
    // lock.
    driver.click(*cards().actionButton());
    driver.runSeconds(1.0);
    // At one second the lock still holds, so this press changes nothing and adds no event.
    driver.click(*cards().closeButton());
    EXPECT_EQ(cards().shown(), Card::Interstitial) << "closed before its two seconds";
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "clicked"}));

    // Brings the total to two seconds, from which on the same button closes the card.
    driver.runSeconds(1.0);
    driver.click(*cards().closeButton());
    driver.frame();
    EXPECT_EQ(cards().shown(), Card::None);
    EXPECT_FALSE(game::GameManager::instance->gamePaused);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "clicked", "closed"}));
}

TEST_F(HouseAdsTest, the_call_to_action_opens_the_game_page) {
    // Set here so that the expected address does not depend on the settings file.
    cards().gamePageUrl = "https://example.org/game";
    const auto ad = loadInterstitial();
    ad->show();
    driver.click(*cards().actionButton());
    // The cast to a reference throws if the host is of another type, so the test cannot go on
    // without a recording host.
    const auto& host = dynamic_cast<const engine::RecordingHostBridge&>(driver.engine().host());
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(engine::RecordingHostBridge::describe(host.calls[0]),
              "open-url https://example.org/game");
}

TEST_F(HouseAdsTest, a_rewarded_card_watched_to_its_end_grants_the_reward_before_it_closes) {
    const auto ad = loadRewarded();
    ad->show([this](const ads::Reward& reward) {
        events.push_back("earned " + reward.type + " " + std::to_string(int(reward.amount)));
    });
    // A tenth of a second before the end no reward may have been given; the 0.2 seconds further
    // down cross the end.
    driver.runSeconds(game::HouseAdCards::kRewardedLength - 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression"}));
    EXPECT_EQ(cards().rewardedTitle->text, "Watch to the end for 100 coins");
    driver.runSeconds(0.2);
    // The card's end says the reward was earned, in its headline and its caption.
    EXPECT_EQ(cards().rewardedTitle->text, "100 coins earned!");
    EXPECT_EQ(cards().rewardedCaption->text, "Reward earned!");
    // The card does not close by itself at the end. The reward is granted when the countdown ends,
    // so "earned" comes before the "closed" that this click brings.
    driver.click(*cards().closeButton());
    driver.frame();
    EXPECT_EQ(events,
              (std::vector<std::string>{"opened", "impression", "earned coins 100", "closed"}));
}

TEST_F(HouseAdsTest, a_rewarded_card_closed_early_grants_nothing) {
    const auto ad = loadRewarded();
    ad->show([this](const ads::Reward&) { events.push_back("earned"); });
    driver.runSeconds(0.5);
    // The rewarded card can be closed at half a second, without the interstitial's lock; what an
    // early close costs is the reward.
    driver.click(*cards().closeButton());
    // Running the whole length after the close shows that the countdown does not go on and grant
    // the reward later.
    driver.runSeconds(game::HouseAdCards::kRewardedLength);
    EXPECT_EQ(cards().shown(), Card::None);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "closed"}));
}

TEST_F(HouseAdsTest, an_ad_shows_once_and_a_second_show_fails_to_open) {
    const auto ad = loadInterstitial();
    ad->show();
    // Waits exactly the lock time, since the close button does nothing before it.
    driver.runSeconds(game::HouseAdCards::kInterstitialLock);
    driver.click(*cards().closeButton());
    driver.frame();
    // Drops the first showing's events, so that the comparison below holds those of the second
    // attempt alone.
    events.clear();
    ad->show();
    driver.frame();
    EXPECT_EQ(cards().shown(), Card::None);
    EXPECT_EQ(events,
              std::vector<std::string>{"failed: the ad has already been shown; load a new one"});
}

// Unlike a second show, which reports a failure, showing a destroyed ad sends no event at all.
TEST_F(HouseAdsTest, a_destroyed_ad_neither_shows_nor_reports) {
    const auto ad = loadRewarded();
    ad->destroy();
    ad->show([this](const ads::Reward&) { events.push_back("earned"); });
    driver.runSeconds(1.0);
    EXPECT_EQ(cards().shown(), Card::None);
    EXPECT_TRUE(events.empty());
}

// Pauses are kept by reason, and the game plays only when none is left. The card adds a reason of
// its own, so closing it must not lift the store's pause, and lifting another pause must not start
// the game under the card.
TEST_F(HouseAdsTest, a_card_gives_back_the_pause_the_game_had_and_keeps_the_game_paused_meanwhile) {
    game::GameManager& manager = *game::GameManager::instance;
    // Paused already (the store): still paused after the card.
    manager.pause(game::PauseReason::Store);
    auto ad = loadRewarded();
    // An empty reward callback is enough, because the card is closed early and no reward is due.
    ad->show({});
    driver.click(*cards().closeButton());
    EXPECT_TRUE(manager.gamePaused);
    manager.resume(game::PauseReason::Store);

    // Unpaused under the card (the pause window ending its restart): paused while the card is
    // up, playing once it closes.
    manager.pause(game::PauseReason::PauseWindow);
    ad = loadRewarded();
    ad->show({});
    // Takes away the other reason while the card is up, leaving the card's own as the one that
    // holds the game.
    manager.resume(game::PauseReason::PauseWindow);
    driver.frame();
    EXPECT_TRUE(manager.gamePaused);
    driver.click(*cards().closeButton());
    // With both reasons gone the game plays again as soon as the card closes, without another
    // frame.
    EXPECT_FALSE(manager.gamePaused);
}

TEST_F(HouseAdsTest, the_banner_shows_once_loaded_and_goes_when_destroyed) {
    const auto banner =
        service().createBanner("unit", ads::AdSize::anchoredAdaptive(540), ads::AdPosition::Top);
    // Creating a banner shows nothing; it appears once its load has completed.
    EXPECT_FALSE(cards().banner->activeSelf());
    banner->load({});
    driver.runSeconds(game::HouseAdsService::kLoadDelay + 0.05);
    EXPECT_TRUE(banner->loaded());
    EXPECT_TRUE(cards().banner->activeSelf());
    banner->destroy();
    // No frame runs after destroy(), so the banner has to be hidden at once.
    EXPECT_FALSE(cards().banner->activeSelf());
}

}  // namespace
