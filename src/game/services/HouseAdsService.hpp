// The default advertising service: house ads, the game's own cards (HouseAdCards) in place of
// an advertiser's. Loads complete after a short delay of game time, so that an ad is seen
// loading before it is ready; a loaded ad shows once. Events come in the order an ads SDK sends
// them: opened, impression recorded, then earned (rewarded, at the end of its countdown) and
// closed; clicked whenever the call to action is pressed. House ads earn nothing, so no paid
// event is sent.
#pragma once

#include <memory>
#include <string>

#include <engine/core/Object.hpp>
#include <engine/platform/AdsService.hpp>

namespace game {

class HouseAdCards;

class HouseAdsService final : public engine::ads::AdsService,
                              public std::enable_shared_from_this<HouseAdsService> {
  public:
    // Seconds of game time a load takes.
    static constexpr double kLoadDelay = 0.5;

    explicit HouseAdsService(engine::Ref<HouseAdCards> cards) : cards_(cards) {}

    void initialize(std::function<void()> onComplete) override;
    void loadInterstitial(const std::string& unitId, const engine::ads::AdRequest& request,
                          InterstitialLoaded onLoaded) override;
    void loadRewarded(const std::string& unitId, const engine::ads::AdRequest& request,
                      RewardedLoaded onLoaded) override;
    std::shared_ptr<engine::ads::BannerView> createBanner(
        const std::string& unitId, engine::ads::AdSize size,
        engine::ads::AdPosition position) override;

    // For the service's ads: queue an event, reach the cards.
    void postEvent(std::function<void()> event) { post(std::move(event)); }
    void postLater(std::function<void()> event, double seconds) { post(std::move(event), seconds); }
    HouseAdCards* cards() const { return cards_.get(); }

  private:
    engine::Ref<HouseAdCards> cards_;
};

}  // namespace game
