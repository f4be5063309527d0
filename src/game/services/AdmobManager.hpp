// The game's single gateway to advertising: it initialises the ads service, keeps one banner
// view, one interstitial and one rewarded advertisement loaded, paces interstitials, and runs an
// action when the player earns a reward. Its object is made from the template "AdManager" before
// the first scene and survives scene changes, and so does its wait between interstitials.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>
#include <engine/platform/AdsService.hpp>

namespace engine {
class GameObject;
}

namespace game {

class AdmobManager : public engine::ComponentOf<AdmobManager> {
  public:
    static inline engine::Instance<AdmobManager> instance;

    // Makes the service the component talks to, when it wakes on its object.
    using ServiceFactory =
        std::function<std::shared_ptr<engine::ads::AdsService>(engine::GameObject& carrier)>;

    // A slot's state as the command line shows it: an ad held that can be shown, a load asked
    // for and not answered, or neither (a shown or destroyed ad is no ad).
    enum class Slot { Ready, Loading, Empty };

    std::string BannerAndroidAdUnitId;
    engine::ads::AdPosition bannerAdPosition = engine::ads::AdPosition::Bottom;
    bool canShowBanner = false;
    std::string InterstitialAndroidAdUnitId;
    bool canShowInt = false;
    bool isFirstTimeShow = false;
    int runTime = 0;           // seconds of the current wait between interstitials
    int MinimumToShowInt = 0;  // seconds
    int MaxmumToShowInt = 0;   // seconds, excluded
    std::string RewardedAndroidAdUnitId;
    ServiceFactory makeService;

    void awake() override;
    void start() override;
    // Hands out the service's load results and events, on the main thread.
    void update() override;
    void onDestroy() override;

    void RequestInterstitial();
    void loadInt();
    // The game's request for an interstitial, paced by canShowInt and the wait between them.
    void showInt();
    void LoadRewardedAd();
    // Shows the held rewarded advertisement; `act` runs when the player has earned the reward.
    // With none ready, nothing happens.
    void ShowRewardedAd(std::function<void()> act);
    void RequestBanner();
    // Expects a banner view; RequestBanner calls it only then.
    void hideBanner();
    void showBanner();

    // --- read-only state ---
    Slot interstitialSlot() const;
    Slot rewardedSlot() const;
    int interstitialsShown() const { return interstitialsShown_; }
    int rewardedShown() const { return rewardedShown_; }
    engine::ads::AdsService* service() const { return service_.get(); }
    const engine::ads::BannerView* bannerView() const { return bannerView_.get(); }

  private:
    engine::Routine waitForNextInterstitial();

    std::shared_ptr<engine::ads::AdsService> service_;
    std::shared_ptr<engine::ads::InterstitialAd> interstitialAd_;
    std::shared_ptr<engine::ads::RewardedAd> rewardedAd_;
    std::shared_ptr<engine::ads::BannerView> bannerView_;
    // Counts the loads asked for, so that only the answer to the latest one is held.
    unsigned interstitialLoads_ = 0;
    unsigned rewardedLoads_ = 0;
    bool interstitialLoading_ = false;
    bool rewardedLoading_ = false;
    int interstitialsShown_ = 0;
    int rewardedShown_ = 0;
};

}  // namespace game
