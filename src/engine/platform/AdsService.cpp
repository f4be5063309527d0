/*
 * Queues callbacks with the frame and game time they were posted at, and runs them from dispatch()
 * in a later frame. The service without ads answers through the same queue, so its callers get
 * failures with the usual timing. Only its banner is returned directly.
 */
#include <algorithm>
#include <vector>

#include <engine/core/World.hpp>
#include <engine/platform/AdsService.hpp>

namespace engine::ads {

namespace {

// A due time within this of now counts as reached (game time adds up frame lengths).
constexpr double kDueSlack = 1e-6;

// A banner that never loads.
class NoBannerView final : public BannerView {
  public:
    void load(const AdRequest&) override {}
    void destroy() override {}
    bool loaded() const override { return false; }
};

}  // namespace

AdSize AdSize::anchoredAdaptive(int width) {
    // Integer division, then the limits: 320 gives 40, raised to 50; 600 gives 75; 1000 gives 125,
    // cut to 90.
    return {width, std::clamp(width / 8, 50, 90)};
}

void AdsService::post(std::function<void()> delivery, double delaySeconds) {
    const Time& time = World::current().time;
    pending_.push_back({std::move(delivery), time.frameCount, time.time + delaySeconds});
}

void AdsService::dispatch() {
    const Time& time = World::current().time;
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The strict frame test holds back even a zero delay until the next frame.
        if (it->frame < time.frameCount && it->due <= time.time + kDueSlack) {
            due.push_back(std::move(it->delivery));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Handlers run only after the scan, because one that calls post() changes pending_ and would
    // invalidate the iterator.
    for (const auto& delivery : due) {
        delivery();
    }
}

void NoAdsService::initialize(std::function<void()> onComplete) {
    post(std::move(onComplete));
}

void NoAdsService::loadInterstitial(const std::string&, const AdRequest&,
                                    InterstitialLoaded onLoaded) {
    post([onLoaded = std::move(onLoaded)] {
        // The error lives only for this call, so a handler must copy what it wants to keep.
        const AdError error{kNoService};
        onLoaded(nullptr, &error);
    });
}

void NoAdsService::loadRewarded(const std::string&, const AdRequest&, RewardedLoaded onLoaded) {
    post([onLoaded = std::move(onLoaded)] {
        const AdError error{kNoService};
        onLoaded(nullptr, &error);
    });
}

std::shared_ptr<BannerView> NoAdsService::createBanner(const std::string&, AdSize, AdPosition) {
    return std::make_shared<NoBannerView>();
}

}  // namespace engine::ads
