// The advertising service behind the game's ads, shaped like a mobile ads SDK: initialise, load an
// interstitial or a rewarded ad for a unit id, show a loaded ad once, and a banner view. A loaded
// ad can be shown once; showing it again needs a new load.
//
// Delivery: load results and ad events are queued and handed out by dispatch(), which the owner
// calls once per frame on the main thread. Nothing is delivered inside the call that caused it,
// and a load result arrives in a later frame than the load was asked for.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace engine::ads {

struct AdError {
    std::string message;
};

// What an impression earned, as the service reports it: micros of a currency.
struct AdValue {
    std::int64_t value = 0;
    std::string currencyCode;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// The default request; no targeting options are offered.
struct AdRequest {};

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner's size in screen pixels.
struct AdSize {
    int width = 0;
    int height = 0;
    // The anchored adaptive size for a banner `width` pixels wide: a strip of a height fitting
    // that width, between 50 and 90 pixels.
    static AdSize anchoredAdaptive(int width);
};

// The hooks a full-screen ad calls, each on the main thread through dispatch().
struct FullScreenAdEvents {
    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;
};

class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;

    FullScreenAdEvents events;

    // Loaded, neither shown nor destroyed.
    virtual bool canShowAd() const = 0;
    // Lets the ad go; it shows nothing and calls no hook afterwards.
    virtual void destroy() = 0;
    // The service's description of the response that carried the ad; empty when it has none.
    virtual std::string responseDescription() const = 0;
};

class InterstitialAd : public FullScreenAd {
  public:
    virtual void show() = 0;
};

class RewardedAd : public FullScreenAd {
  public:
    // `onUserEarnedReward` runs when the player has earned the reward, before the ad closes.
    virtual void show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    // Loads the banner; once loaded it shows at its position.
    virtual void load(const AdRequest& request) = 0;
    // Takes the banner off the screen for good.
    virtual void destroy() = 0;
    virtual bool loaded() const = 0;
};

class AdsService {
  public:
    using InterstitialLoaded =
        std::function<void(std::shared_ptr<InterstitialAd>, const AdError* error)>;
    using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, const AdError* error)>;

    virtual ~AdsService() = default;

    // Asks for every event and load result on the engine's main thread. This program has no
    // other thread for a service to call from, so it is the only way deliveries are made; the
    // call is kept so that a service which has one is told.
    void setEventsOnMainThread(bool onMainThread) { eventsOnMainThread_ = onMainThread; }
    bool eventsOnMainThread() const { return eventsOnMainThread_; }

    virtual void initialize(std::function<void()> onComplete) = 0;
    // Exactly one of the ad and the error is given to `onLoaded`.
    virtual void loadInterstitial(const std::string& unitId, const AdRequest& request,
                                  InterstitialLoaded onLoaded) = 0;
    virtual void loadRewarded(const std::string& unitId, const AdRequest& request,
                              RewardedLoaded onLoaded) = 0;
    // A banner view for a unit id; creating it does not load it.
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;

    // Hands out what is due: everything queued in an earlier frame whose delay has run out, in
    // the order it was queued. What the handlers queue waits for a later call.
    void dispatch();

  protected:
    // Queues `delivery` for a later frame, `delaySeconds` of game time from now at the earliest.
    void post(std::function<void()> delivery, double delaySeconds = 0);

  private:
    struct Pending {
        std::function<void()> delivery;
        long long frame;
        double due;
    };
    std::deque<Pending> pending_;
    bool eventsOnMainThread_ = false;
};

// The service of a program without advertising: every load fails with an error saying so, and
// banners never load.
class NoAdsService final : public AdsService {
  public:
    static constexpr const char* kNoService = "no ads service is configured";

    void initialize(std::function<void()> onComplete) override;
    void loadInterstitial(const std::string& unitId, const AdRequest& request,
                          InterstitialLoaded onLoaded) override;
    void loadRewarded(const std::string& unitId, const AdRequest& request,
                      RewardedLoaded onLoaded) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
};

}  // namespace engine::ads
