// The ads service's delivery rules (a later frame, after the delay, in order, never inside the
// call that caused it) and the none service, whose loads all fail with an error saying so.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/platform/AdsService.hpp>

#include "support/EngineFixture.hpp"

namespace {

namespace ads = engine::ads;

// The fixture supplies the engine whose frames runFrames advances. Time passes only through those
// calls, so each test decides exactly which frame a dispatch falls in.
class AdsServiceTest : public test::EngineFixture {};

// A service whose only work is to queue what the test gives it.
class QueueingService final : public ads::AdsService {
  public:
    void initialize(std::function<void()> onComplete) override { post(std::move(onComplete)); }
    // The loads drop their callbacks, so nothing reaches the queue except what a test puts there
    // or passes to initialize.
    void loadInterstitial(const std::string&, const ads::AdRequest&, InterstitialLoaded) override {}
    void loadRewarded(const std::string&, const ads::AdRequest&, RewardedLoaded) override {}
    std::shared_ptr<ads::BannerView> createBanner(const std::string&, ads::AdSize,
                                                  ads::AdPosition) override {
        return nullptr;
    }
    // Passes straight to the base class's post, the mechanism under test. The delay is in seconds,
    // and 0 still means waiting for a later frame.
    void queue(std::function<void()> delivery, double delay = 0) {
        post(std::move(delivery), delay);
    }
};

// The delayed delivery is queued first on purpose: it must not hold back the two behind it, which
// are due at once and must keep their own order.
TEST_F(AdsServiceTest, a_delivery_waits_for_a_later_frame_and_its_delay_and_keeps_its_order) {
    QueueingService service;
    std::vector<std::string> got;
    service.queue([&] { got.push_back("late"); }, 0.5);
    service.queue([&] { got.push_back("first"); });
    service.queue([&] { got.push_back("second"); });
    service.dispatch();
    EXPECT_TRUE(got.empty()) << "nothing is delivered in the frame it was queued";

    runFrames(1);
    service.dispatch();
    EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));

    runFrames(28);  // 29 frames: just short of half a second
    service.dispatch();
    EXPECT_EQ(got.size(), 2u);
    // This is the 30th frame since the queueing, the first at which the 0.5 s delay has passed.
    runFrames(1);
    service.dispatch();
    EXPECT_EQ(got.back(), "late");
}

// The second dispatch in the same frame is the point here: the inner delivery is already queued by
// then, yet the count must stay at 1 until another frame has run.
TEST_F(AdsServiceTest, what_a_delivery_queues_waits_for_the_next_frame) {
    QueueingService service;
    int delivered = 0;
    service.queue([&] {
        ++delivered;
        service.queue([&] { ++delivered; });
    });
    runFrames(1);
    service.dispatch();
    service.dispatch();
    EXPECT_EQ(delivered, 1);
    runFrames(1);
    service.dispatch();
    EXPECT_EQ(delivered, 2);
}

// A null error is recorded as an empty string, so a load that reported success would fail the
// comparison at the end. Comparing the whole list also shows that each of the two loads calls back
// exactly once.
TEST_F(AdsServiceTest, the_none_service_fails_every_load_with_a_clear_error_in_a_later_frame) {
    ads::NoAdsService service;
    bool initialised = false;
    std::vector<std::string> errors;
    bool gotAnAd = false;
    service.initialize([&] { initialised = true; });
    service.loadInterstitial("unit", {},
                             [&](std::shared_ptr<ads::InterstitialAd> ad, const ads::AdError* e) {
                                 gotAnAd = gotAnAd || ad != nullptr;
                                 errors.push_back(e ? e->message : "");
                             });
    service.loadRewarded("unit", {},
                         [&](std::shared_ptr<ads::RewardedAd> ad, const ads::AdError* e) {
                             gotAnAd = gotAnAd || ad != nullptr;
                             errors.push_back(e ? e->message : "");
                         });
    // Nothing may have arrived yet, since a callback must not run inside the call that asked for
    // it.
    EXPECT_FALSE(initialised);
    EXPECT_TRUE(errors.empty());

    runFrames(1);
    service.dispatch();
    EXPECT_TRUE(initialised);
    EXPECT_FALSE(gotAnAd);
    EXPECT_EQ(errors, (std::vector<std::string>{"no ads service is configured",
                                                "no ads service is configured"}));
}

TEST_F(AdsServiceTest, the_none_service_gives_a_banner_view_that_never_loads) {
    ads::NoAdsService service;
    const auto banner =
        service.createBanner("unit", ads::AdSize::anchoredAdaptive(1080), ads::AdPosition::Bottom);
    // An assertion rather than an expectation, because the next lines dereference the view.
    ASSERT_NE(banner, nullptr);
    banner->load({});
    // Gives a late load 60 frames to turn up before the dispatch that would deliver it.
    runFrames(60);
    service.dispatch();
    EXPECT_FALSE(banner->loaded());
}

TEST(AdSize, an_anchored_adaptive_banner_spans_the_width_at_a_height_of_50_to_90_pixels) {
    struct Case {
        int width, height;
    };
    // Widths 320 and 100 give the lower limit of 50 and 1080 gives the upper limit of 90, while
    // 540 falls between them, where the height depends on the width.
    for (const Case c : {Case{320, 50}, Case{540, 67}, Case{1080, 90}, Case{100, 50}}) {
        const ads::AdSize size = ads::AdSize::anchoredAdaptive(c.width);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height) << c.width;
    }
}

}  // namespace
