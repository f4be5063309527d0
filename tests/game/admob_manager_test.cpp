// The advertising gateway over a fake service that the test answers by hand: start-up, the
// pacing of interstitials, the rewarded ad's events and log lines, and the banner.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Log.hpp>
#include <engine/core/Resources.hpp>
#include <engine/platform/AdsService.hpp>
#include <game/services/AdmobManager.hpp>

#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"

namespace {

namespace ads = engine::ads;
using engine::log::Level;

// Can be shown once: the first show() or a destroy() makes canShowAd() false for good. The
// counters stay readable after the gateway has dropped the ad, because the test holds a shared
// pointer of its own.
struct FakeInterstitial final : ads::InterstitialAd {
    int shows = 0;
    bool destroyed = false;
    bool canShowAd() const override { return shows == 0 && !destroyed; }
    void destroy() override { destroyed = true; }
    std::string responseDescription() const override { return ""; }
    void show() override { ++shows; }
};

// Showing the ad does not earn the reward. show() just stores the callback in earn, and the test
// calls it when the player is meant to have earned something.
struct FakeRewarded final : ads::RewardedAd {
    int shows = 0;
    bool destroyed = false;
    std::function<void(const ads::Reward&)> earn;
    bool canShowAd() const override { return shows == 0 && !destroyed; }
    void destroy() override { destroyed = true; }
    std::string responseDescription() const override { return "fake response 7"; }
    void show(std::function<void(const ads::Reward&)> onUserEarnedReward) override {
        ++shows;
        earn = std::move(onUserEarnedReward);
    }
};

// Counts loads apart from creation, so a test can tell a banner view that merely exists from one
// that was asked to load.
struct FakeBanner final : ads::BannerView {
    int loads = 0;
    bool destroyed = false;
    void load(const ads::AdRequest&) override { ++loads; }
    void destroy() override { destroyed = true; }
    bool loaded() const override { return loads > 0; }
};

// Keeps every request; the test answers them.
class FakeService final : public ads::AdsService {
  public:
    // Requests in the order they arrived, each load or banner with its unit id, so one comparison
    // checks both order and ids.
    std::vector<std::string> calls;
    // Held back until make() calls it, which lets the test decide when start-up completes.
    std::function<void()> initialised;
    // One callback for each load asked for, oldest first. The size therefore counts the loads, and
    // back() is the one to answer next.
    std::vector<InterstitialLoaded> interstitialLoads;
    std::vector<RewardedLoaded> rewardedLoads;
    // Shared with the gateway, so a test can still read destroyed on a banner that the gateway has
    // let go.
    std::vector<std::shared_ptr<FakeBanner>> banners;

    void initialize(std::function<void()> onComplete) override {
        calls.push_back("initialize");
        initialised = std::move(onComplete);
    }
    void loadInterstitial(const std::string& unitId, const ads::AdRequest&,
                          InterstitialLoaded onLoaded) override {
        calls.push_back("interstitial " + unitId);
        interstitialLoads.push_back(std::move(onLoaded));
    }
    void loadRewarded(const std::string& unitId, const ads::AdRequest&,
                      RewardedLoaded onLoaded) override {
        calls.push_back("rewarded " + unitId);
        rewardedLoads.push_back(std::move(onLoaded));
    }
    // Makes a new view for each call and leaves it unloaded; the size and position asked for are
    // not recorded.
    std::shared_ptr<ads::BannerView> createBanner(const std::string& unitId, ads::AdSize,
                                                  ads::AdPosition) override {
        calls.push_back("banner " + unitId);
        banners.push_back(std::make_shared<FakeBanner>());
        return banners.back();
    }

    // Answers the latest interstitial load with a fresh ad.
    std::shared_ptr<FakeInterstitial> deliverInterstitial() {
        // The null error marks a success. A failure is the reverse, a null ad with a pointer to an
        // error. The list must hold a load request before this is called.
        auto ad = std::make_shared<FakeInterstitial>();
        interstitialLoads.back()(ad, nullptr);
        return ad;
    }
    std::shared_ptr<FakeRewarded> deliverRewarded() {
        auto ad = std::make_shared<FakeRewarded>();
        rewardedLoads.back()(ad, nullptr);
        return ad;
    }
};

class AdmobManagerTest : public test::EngineFixture {
  protected:
    // The gateway as the template makes it, over the fake, its start-up done and started.
    game::AdmobManager& make(bool canShowInt, int minimum = 60, int maximum = 120) {
        // The template is registered once per engine; a later make() in the same test finds it and
        // skips this.
        if (!engine.resources().load("AdManager")) {
            engine.resources().registerTemplate("AdManager", [this](engine::GameObject& root) {
                auto& manager = root.addComponent<game::AdmobManager>();
                manager.InterstitialAndroidAdUnitId = "int-unit";
                manager.RewardedAndroidAdUnitId = "rew-unit";
                manager.BannerAndroidAdUnitId = "ban-unit";
                // The lambda captures the fixture and reads service when it is called, not when
                // the template is registered. After remove() has put a new fake in place, the next
                // gateway therefore gets that one.
                manager.makeService = [this](engine::GameObject&) { return service; };
            });
        }
        scene().instantiate(*engine.resources().load("AdManager"));
        game::AdmobManager& manager = *game::AdmobManager::instance;
        // These are set before start-up is completed and before the first frame, so they replace
        // the component's own values ahead of any request a test makes.
        manager.canShowInt = canShowInt;
        manager.MinimumToShowInt = minimum;
        manager.MaxmumToShowInt = maximum;
        // The gateway must have called initialize() by now; otherwise this std::function is empty
        // and calling it throws.
        service->initialised();
        runFrames(1);
        return manager;
    }

    // Takes the gateway away, so that the next make() starts a fresh run over a fresh service.
    void remove(game::AdmobManager& manager) {
        scene().destroy(manager.gameObject());
        runFrames(1);
        // The fresh fake has empty lists, so sizes and back() refer to the next gateway alone.
        service = std::make_shared<FakeService>();
    }

    // Counts sixty frames to the second and rounds to the nearest whole frame: 1.5 seconds give 90
    // frames.
    void runSeconds(double seconds) { runFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
};

TEST_F(AdmobManagerTest,
       start_up_asks_for_main_thread_events_then_loads_rewarded_interstitial_and_banner) {
    // The capture has to exist before make(), since the line it looks for is written during
    // start-up.
    testsupport::LogCapture log;
    make(false);
    EXPECT_TRUE(service->eventsOnMainThread());
    EXPECT_EQ(service->calls,
              (std::vector<std::string>{"initialize", "rewarded rew-unit", "interstitial int-unit",
                                        "banner ban-unit"}));
    EXPECT_EQ(service->banners.back()->loads, 0) << "creating the banner view does not load it";
    EXPECT_EQ(log.texts(Level::Info), std::vector<std::string>{"Loading the rewarded ad."});
}

// Each pass makes its own gateway, because the exception for the first request applies once in a
// gateway's life.
TEST_F(AdmobManagerTest, the_first_request_shows_the_start_up_interstitial_whatever_canShowInt_is) {
    for (const bool canShowInt : {false, true}) {
        SCOPED_TRACE(canShowInt);
        game::AdmobManager& manager = make(canShowInt);
        const auto ad = service->deliverInterstitial();
        EXPECT_EQ(manager.interstitialSlot(), game::AdmobManager::Slot::Ready);
        manager.showInt();
        EXPECT_EQ(ad->shows, 1);
        EXPECT_EQ(manager.runTime, 0) << "no wait starts";
        EXPECT_EQ(manager.canShowInt, canShowInt);
        // Showing uses up the slot, and no replacement load is started here.
        EXPECT_EQ(manager.interstitialSlot(), game::AdmobManager::Slot::Empty);
        remove(manager);
    }
}

// The first request is spent even though no ad was ready. The ad that arrives afterwards is
// showable, but with canShowInt false the second request no longer has the exception to rely on.
TEST_F(AdmobManagerTest, a_first_request_before_the_interstitial_has_loaded_shows_nothing_later) {
    game::AdmobManager& manager = make(false);
    manager.showInt();
    const auto ad = service->deliverInterstitial();
    manager.showInt();
    EXPECT_EQ(ad->shows, 0);
}

TEST_F(AdmobManagerTest, with_canShowInt_false_no_later_request_shows_and_nothing_is_loaded_again) {
    game::AdmobManager& manager = make(false);
    const auto ad = service->deliverInterstitial();
    manager.showInt();
    for (int i = 0; i < 3; ++i) {
        manager.showInt();
        // 200 seconds is longer than the longest wait the default range of 60 to 120 can give, so
        // a wait started by a request would have ended and loaded a second ad.
        runSeconds(200);
    }
    EXPECT_EQ(ad->shows, 1);
    EXPECT_EQ(service->interstitialLoads.size(), 1u);
}

TEST_F(AdmobManagerTest,
       requests_during_the_wait_show_nothing_and_the_first_after_it_shows_a_fresh_one) {
    game::AdmobManager& manager = make(true);
    const auto first = service->deliverInterstitial();
    manager.showInt();  // the first request of the run
    // canShowInt is still true after the first request, so this one passes the gate and starts a
    // wait although the ad has already been shown.
    manager.showInt();  // starts the wait; the start-up interstitial is spent
    EXPECT_FALSE(manager.canShowInt);
    // runTime holds the wait in whole seconds and is read here because the next successful request
    // draws a new one.
    const int wait = manager.runTime;
    EXPECT_GE(wait, 60);
    EXPECT_LE(wait, 119);

    // Stops one second short of the end. With a wait of 90 this reaches 89 seconds, and the 1.5
    // seconds further down reach 90.5, so the two checks lie on either side of the end.
    runSeconds(wait - 1);
    manager.showInt();
    EXPECT_EQ(service->interstitialLoads.size(), 1u) << "nothing loads during the wait";
    runSeconds(1.5);
    EXPECT_TRUE(manager.canShowInt);
    // The end of the wait loads the next ad by itself; no request has passed since. This is an
    // ASSERT because the next delivery answers the last load in the list.
    ASSERT_EQ(service->interstitialLoads.size(), 2u);
    // The spent ad is destroyed by the time its successor is being loaded.
    EXPECT_TRUE(first->destroyed);
    const auto fresh = service->deliverInterstitial();

    manager.showInt();
    EXPECT_EQ(fresh->shows, 1);
    EXPECT_FALSE(manager.canShowInt);
    EXPECT_GE(manager.runTime, 60);
    EXPECT_LE(manager.runTime, 119);
    // Counts the start-up ad and the fresh one; the requests that showed nothing add nothing.
    EXPECT_EQ(manager.interstitialsShown(), 2);
}

TEST_F(AdmobManagerTest, the_wait_is_drawn_from_the_minimum_to_one_below_the_maximum) {
    struct Case {
        int minimum, maximum, lowest, highest;
    };
    // The maximum itself is left out, so 5 and 6 can give just 5. Equal bounds are the exception:
    // 30 and 30 give 30.
    for (const Case c : {Case{60, 120, 60, 119}, Case{30, 30, 30, 30}, Case{5, 6, 5, 5}}) {
        game::AdmobManager& manager = make(true, c.minimum, c.maximum);
        // Uses up the first request, which starts no wait and would leave runTime at 0.
        manager.showInt();
        for (int i = 0; i < 20; ++i) {
            // Opens the gate by hand in place of running out the wait, so that each of the twenty
            // rounds draws again. No ad is ever delivered here: a wait is drawn even when there is
            // nothing to show.
            manager.canShowInt = true;
            manager.showInt();
            EXPECT_GE(manager.runTime, c.lowest) << c.minimum << ".." << c.maximum;
            EXPECT_LE(manager.runTime, c.highest) << c.minimum << ".." << c.maximum;
        }
        remove(manager);
    }
}

TEST_F(AdmobManagerTest, the_rewarded_ads_events_log_their_lines_word_for_word) {
    testsupport::LogCapture log;
    game::AdmobManager& manager = make(false);
    const auto ad = service->deliverRewarded();
    EXPECT_EQ(manager.rewardedSlot(), game::AdmobManager::Slot::Ready);
    // The amount is 2 to the power 53 plus 1, which a double cannot hold. Passing through floating
    // point on the way to the log would turn the last digits into 992.
    ad->events.onAdPaid(ads::AdValue{9007199254740993LL, "EUR"});
    ad->events.onAdImpressionRecorded();
    ad->events.onAdClicked();
    ad->events.onAdFullScreenContentOpened();
    EXPECT_EQ(log.texts(Level::Info),
              (std::vector<std::string>{
                  "Loading the rewarded ad.", "Rewarded ad loaded with response : fake response 7",
                  "Rewarded ad paid 9007199254740993 EUR.", "Rewarded ad recorded an impression.",
                  "Rewarded ad was clicked.", "Rewarded ad full screen content opened."}));
}

TEST_F(AdmobManagerTest, closing_or_failing_to_open_a_rewarded_ad_loads_the_next_one) {
    game::AdmobManager& manager = make(false);
    {
        // The inner block ends this capture before the second half starts one, so each list holds
        // just its own lines.
        testsupport::LogCapture log;
        const auto ad = service->deliverRewarded();
        ad->events.onAdFullScreenContentClosed();
        EXPECT_TRUE(ad->destroyed);
        // One load comes from start-up and one from closing the ad; the failure below adds the
        // third.
        EXPECT_EQ(service->rewardedLoads.size(), 2u);
        EXPECT_EQ(manager.rewardedSlot(), game::AdmobManager::Slot::Loading);
        EXPECT_EQ(log.texts(Level::Info),
                  (std::vector<std::string>{"Rewarded ad loaded with response : fake response 7",
                                            "Rewarded ad full screen content closed.",
                                            "Loading the rewarded ad."}));
    }
    testsupport::LogCapture log;
    const auto ad = service->deliverRewarded();
    // The ad had loaded but could not open. That leads to a new load, unlike a load that itself
    // fails.
    ad->events.onAdFullScreenContentFailed(ads::AdError{"the screen is busy"});
    EXPECT_EQ(service->rewardedLoads.size(), 3u);
    EXPECT_EQ(
        log.texts(Level::Error),
        std::vector<std::string>{
            "Rewarded ad failed to open full screen content with error : the screen is busy"});
}

TEST_F(AdmobManagerTest, a_failed_rewarded_load_is_logged_as_an_error_and_not_retried) {
    testsupport::LogCapture log;
    game::AdmobManager& manager = make(false);
    const ads::AdError error{"no fill"};
    service->rewardedLoads.back()(nullptr, &error);
    // Five minutes of frames give a delayed retry time to show up as a second load.
    runSeconds(300);
    EXPECT_EQ(service->rewardedLoads.size(), 1u);
    EXPECT_EQ(manager.rewardedSlot(), game::AdmobManager::Slot::Empty);
    EXPECT_EQ(log.texts(Level::Error),
              std::vector<std::string>{"Rewarded ad failed to load an ad with error : no fill"});
    // With the slot empty the request returns without running the action.
    bool ran = false;
    manager.ShowRewardedAd([&] { ran = true; });
    EXPECT_FALSE(ran);
}

TEST_F(AdmobManagerTest, ShowRewardedAd_runs_the_action_only_when_the_reward_is_earned) {
    game::AdmobManager& manager = make(false);
    int ran = 0;
    // This action is dropped, not kept for later: once an ad has loaded and its reward is earned,
    // ran is 1 and not 2.
    manager.ShowRewardedAd([&] { ++ran; });
    EXPECT_EQ(manager.rewardedShown(), 0) << "nothing is ready yet";

    const auto ad = service->deliverRewarded();
    manager.ShowRewardedAd([&] { ++ran; });
    ASSERT_EQ(ad->shows, 1);
    // Showing the ad is not enough; the count moves when the reward callback runs.
    EXPECT_EQ(ran, 0);
    ad->earn(ads::Reward{"coins", 100});
    EXPECT_EQ(ran, 1);
    // Neither the closed nor the failed event was raised, so no new ad has been loaded and this
    // request finds nothing to show.
    manager.ShowRewardedAd([&] { ++ran; });
    EXPECT_EQ(ad->shows, 1) << "a shown ad is not shown again";
    EXPECT_EQ(manager.rewardedShown(), 1);
}

TEST_F(AdmobManagerTest, a_second_showBanner_does_nothing_until_hideBanner_has_run) {
    game::AdmobManager& manager = make(false);
    // Opens the banner gate by hand. showBanner() then loads the view made at start-up, which is
    // why the number of banners stays at one, and closes the gate again.
    manager.canShowBanner = true;
    manager.showBanner();
    const auto first = service->banners.back();
    EXPECT_EQ(first->loads, 1);
    EXPECT_FALSE(manager.canShowBanner);
    manager.showBanner();
    EXPECT_EQ(first->loads, 1);
    EXPECT_EQ(service->banners.size(), 1u);

    // Hiding destroys the view and drops it, so the next showBanner() has to create a second one
    // before it can load.
    manager.hideBanner();
    EXPECT_TRUE(first->destroyed);
    EXPECT_TRUE(manager.canShowBanner);
    EXPECT_EQ(manager.bannerView(), nullptr);
    manager.showBanner();
    ASSERT_EQ(service->banners.size(), 2u);
    EXPECT_EQ(service->banners.back()->loads, 1);
}

TEST_F(AdmobManagerTest, a_banner_request_over_a_banner_view_takes_the_old_one_away_first) {
    game::AdmobManager& manager = make(false);
    const auto first = service->banners.back();
    // Start-up has already made a view, so this is the second request. The old view must be
    // destroyed, or it would remain with nothing holding it to take it away.
    manager.RequestBanner();
    EXPECT_TRUE(first->destroyed);
    EXPECT_TRUE(manager.canShowBanner);
    EXPECT_EQ(service->banners.size(), 2u);
}

}  // namespace
