/*
 * Implements the engine's ads interfaces on top of HouseAdCards: a load hands over an object made
 * on the spot after a set delay, and showing it opens a card. showCard() serves both full-screen
 * kinds; the hooks it gives the card turn clicks, the reward and closing into events, which
 * deliver() queues on the service for the ad's handlers. Ads and banner views point to the service
 * weakly, and queued events point to the ad weakly, so whoever loaded an ad decides how long it
 * lives.
 */
#include <game/services/HouseAdCards.hpp>
#include <game/services/HouseAdsService.hpp>

namespace game {

namespace {

namespace ads = engine::ads;
using Card = HouseAdCards::Card;

// The reward a watched house ad grants.
const ads::Reward kHouseReward{"coins", HouseAdCards::kRewardCoins};

// What both kinds of house ad keep: the service that delivers their events and where they are
// in their life.
class HouseAdState {
  public:
    // An ad starts Loaded and becomes Shown once a card has opened for it; it never goes back, so
    // it is good for one showing. Destroyed can follow either state and is final.
    enum class State { Loaded, Shown, Destroyed };

    HouseAdState(std::weak_ptr<HouseAdsService> service, std::string unitId)
        : service_(std::move(service)), unitId_(std::move(unitId)) {}

    bool destroyed() const { return state_ == State::Destroyed; }

  protected:
    std::weak_ptr<HouseAdsService> service_;
    std::string unitId_;
    State state_ = State::Loaded;

    // A friend because it reads and changes these protected members through either ad class.
    template <class Ad>
    friend void showCard(const std::shared_ptr<Ad>& ad, Card card,
                         std::function<void(const ads::Reward&)> onEarned);
};

// Queues an event of `ad`; it is dropped when the ad is gone or destroyed by then.
template <class Ad>
void deliver(HouseAdsService& service, const std::weak_ptr<Ad>& ad,
             std::function<void(Ad&)> event) {
    service.postEvent([ad, event = std::move(event)] {
        // The locked pointer keeps the ad alive while its handler runs, even if the handler lets
        // go of the last other one.
        if (const auto held = ad.lock(); held && !held->destroyed()) {
            event(*held);
        }
    });
}

template <class Ad>
void showCard(const std::shared_ptr<Ad>& ad, Card card,
              std::function<void(const ads::Reward&)> onEarned) {
    const std::shared_ptr<HouseAdsService> service = ad->service_.lock();
    if (!service || ad->destroyed()) {
        return;
    }
    const std::weak_ptr<Ad> weak = ad;
    // The message is kept as a bare pointer until the queued event runs, so pass string literals
    // only. deliver needs its <Ad> spelled out, since a lambda gives the compiler nothing to
    // deduce a std::function's type from.
    const auto failed = [&](const char* message) {
        deliver<Ad>(*service, weak, [message](Ad& held) {
            if (held.events.onAdFullScreenContentFailed) {
                held.events.onAdFullScreenContentFailed(ads::AdError{message});
            }
        });
    };
    // Unlike a destroyed ad, which is passed over silently above, an ad already shown answers with
    // a failure event, even while its own card is still up.
    if (ad->state_ == HouseAdState::State::Shown) {
        failed("the ad has already been shown; load a new one");
        return;
    }
    HouseAdCards::Hooks hooks;
    // The hooks hold the service itself but the ad only weakly: a card on screen can still queue
    // events, yet does not keep alive an ad its holder has dropped.
    hooks.clicked = [service, weak] {
        deliver<Ad>(*service, weak, [](Ad& held) {
            if (held.events.onAdClicked) {
                held.events.onAdClicked();
            }
        });
    };
    if (onEarned) {
        hooks.earned = [service, weak, onEarned] {
            deliver<Ad>(*service, weak, [onEarned](Ad&) { onEarned(kHouseReward); });
        };
    }
    hooks.closed = [service, weak] {
        deliver<Ad>(*service, weak, [](Ad& held) {
            if (held.events.onAdFullScreenContentClosed) {
                held.events.onAdFullScreenContentClosed();
            }
        });
    };
    HouseAdCards* cards = service->cards();
    // open() refuses while another card is up. The state changes only after it succeeds, so a
    // refused ad stays Loaded and can be shown later.
    if (!cards || !cards->open(card, std::move(hooks))) {
        failed("another ad is on screen");
        return;
    }
    ad->state_ = HouseAdState::State::Shown;
    deliver<Ad>(*service, weak, [](Ad& held) {
        if (held.events.onAdFullScreenContentOpened) {
            held.events.onAdFullScreenContentOpened();
        }
    });
    deliver<Ad>(*service, weak, [](Ad& held) {
        if (held.events.onAdImpressionRecorded) {
            held.events.onAdImpressionRecorded();
        }
    });
}

class HouseInterstitialAd final : public ads::InterstitialAd,
                                  public HouseAdState,
                                  public std::enable_shared_from_this<HouseInterstitialAd> {
  public:
    using HouseAdState::HouseAdState;

    // Tells only that this ad is unused; show() can still fail when another card is on screen.
    bool canShowAd() const override { return state_ == State::Loaded; }
    // Marks the ad and leaves a card on screen as it is, but deliver() drops the ad's events from
    // here on, the reward included.
    void destroy() override { state_ = State::Destroyed; }
    std::string responseDescription() const override { return "house ad for " + unitId_; }
    // shared_from_this() needs the ad to be owned by a shared_ptr, as the load functions make it.
    void show() override { showCard(shared_from_this(), Card::Interstitial, {}); }
};

class HouseRewardedAd final : public ads::RewardedAd,
                              public HouseAdState,
                              public std::enable_shared_from_this<HouseRewardedAd> {
  public:
    using HouseAdState::HouseAdState;

    bool canShowAd() const override { return state_ == State::Loaded; }
    void destroy() override { state_ = State::Destroyed; }
    std::string responseDescription() const override { return "house ad for " + unitId_; }
    void show(std::function<void(const ads::Reward&)> onUserEarnedReward) override {
        if (!onUserEarnedReward) {
            onUserEarnedReward = [](const ads::Reward&) {};
        }
        showCard(shared_from_this(), Card::Rewarded, std::move(onUserEarnedReward));
    }
};

// The thin house strip; it shows once its load has completed, until destroyed.
class HouseBannerView final : public ads::BannerView,
                              public std::enable_shared_from_this<HouseBannerView> {
  public:
    HouseBannerView(std::weak_ptr<HouseAdsService> service, ads::AdPosition position)
        : service_(std::move(service)), position_(position) {}

    void load(const ads::AdRequest&) override {
        const std::shared_ptr<HouseAdsService> service = service_.lock();
        if (!service || destroyed_) {
            return;
        }
        const std::weak_ptr<HouseBannerView> weak = shared_from_this();
        service->postLater(
            [weak] {
                // The view or the service may have gone during the delay, so both are looked up
                // again. loaded_ is set only where the strip is really shown, which destroy()
                // relies on.
                const auto view = weak.lock();
                const auto owner = view ? view->service_.lock() : nullptr;
                if (!view || view->destroyed_ || !owner || !owner->cards()) {
                    return;
                }
                view->loaded_ = true;
                owner->cards()->showBanner(view->position_);
            },
            HouseAdsService::kLoadDelay);
    }
    void destroy() override {
        // There is one strip for all views, so a view that never showed it must not hide it for
        // another.
        if (loaded_) {
            if (const auto service = service_.lock(); service && service->cards()) {
                service->cards()->hideBanner();
            }
        }
        // Also stops a load still waiting for its delay, which would otherwise put the strip up
        // after this call.
        destroyed_ = true;
        loaded_ = false;
    }
    bool loaded() const override { return loaded_; }

  private:
    std::weak_ptr<HouseAdsService> service_;
    ads::AdPosition position_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace

void HouseAdsService::initialize(std::function<void()> onComplete) {
    post(std::move(onComplete));
}

void HouseAdsService::loadInterstitial(const std::string& unitId, const ads::AdRequest&,
                                       InterstitialLoaded onLoaded) {
    // The ad exists at once, and the queued call owns it until it is handed over with a null
    // error, as these loads do not fail. onLoaded is called untested, so it must not be empty. The
    // service has to be owned by a shared_ptr, or weak_from_this() is empty and show() does
    // nothing.
    auto ad = std::make_shared<HouseInterstitialAd>(weak_from_this(), unitId);
    post([ad, onLoaded = std::move(onLoaded)] { onLoaded(ad, nullptr); }, kLoadDelay);
}

void HouseAdsService::loadRewarded(const std::string& unitId, const ads::AdRequest&,
                                   RewardedLoaded onLoaded) {
    auto ad = std::make_shared<HouseRewardedAd>(weak_from_this(), unitId);
    post([ad, onLoaded = std::move(onLoaded)] { onLoaded(ad, nullptr); }, kLoadDelay);
}

std::shared_ptr<ads::BannerView> HouseAdsService::createBanner(const std::string&, ads::AdSize,
                                                               ads::AdPosition position) {
    // Nothing appears until load() is called on the view. The unit id and the size are ignored, as
    // the strip has one fixed size.
    return std::make_shared<HouseBannerView>(weak_from_this(), position);
}

}  // namespace game
