/*
 * Owns the ads service and the ads held from it, and turns the game's requests into loads and
 * shows. Waking makes the service and, once it is initialised, starts the first loads; update then
 * dispatches the answers. Each full-screen load carries a number, and an ad that arrives for an
 * outdated number is destroyed instead of held. A rewarded ad is replaced when it closes or fails
 * to open, while an interstitial is requested again by a timed routine after a paced request.
 */
#include <string>

#include <engine/core/GameObject.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/World.hpp>
#include <engine/render/Screen.hpp>
#include <game/services/AdmobManager.hpp>

namespace game {

namespace ads = engine::ads;

void AdmobManager::awake() {
    instance.claim(this);
    if (!makeService) {
        return;
    }
    service_ = makeService(gameObject());
    if (!service_) {
        return;
    }
    // The handlers change this component's fields without a lock, so they need the main thread.
    // This is set before initialize, whose answer already starts loads.
    service_->setEventsOnMainThread(true);
    const engine::Ref<AdmobManager> self(this);
    service_->initialize([self] {
        if (self) {
            self->LoadRewardedAd();
            self->RequestInterstitial();
            self->RequestBanner();
        }
    });
}

void AdmobManager::start() {
    // Makes the first showInt after the start take the branch that ignores canShowInt.
    isFirstTimeShow = true;
}

void AdmobManager::update() {
    if (service_) {
        service_->dispatch();
    }
}

void AdmobManager::onDestroy() {
    // Both ads are copied to their common base type so that one loop can destroy them; an empty
    // slot is skipped.
    for (const auto& ad : {std::shared_ptr<ads::FullScreenAd>(interstitialAd_),
                           std::shared_ptr<ads::FullScreenAd>(rewardedAd_)}) {
        if (ad) {
            ad->destroy();
        }
    }
    if (bannerView_) {
        bannerView_->destroy();
    }
    interstitialAd_.reset();
    rewardedAd_.reset();
    bannerView_.reset();
    service_.reset();
}

// --- interstitial ---

void AdmobManager::RequestInterstitial() {
    if (interstitialAd_) {
        interstitialAd_->destroy();
        interstitialAd_.reset();
    }
    if (!service_) {
        return;
    }
    // If loads 1 and 2 are both pending, the answer to 1 finds the counter at 2: its ad is
    // destroyed, and the loading flag stays up until 2 is answered.
    const unsigned request = ++interstitialLoads_;
    interstitialLoading_ = true;
    const engine::Ref<AdmobManager> self(this);
    service_->loadInterstitial(
        InterstitialAndroidAdUnitId, ads::AdRequest{},
        [self, request](std::shared_ptr<ads::InterstitialAd> ad, const ads::AdError* error) {
            if (!self || request != self->interstitialLoads_) {
                if (ad) {
                    ad->destroy();
                }
                return;
            }
            self->interstitialLoading_ = false;
            // A failed load leaves the slot empty and is not retried here; the next
            // RequestInterstitial asks again.
            if (ad && !error) {
                self->interstitialAd_ = std::move(ad);
            }
        });
}

void AdmobManager::loadInt() {
    if (interstitialAd_ && interstitialAd_->canShowAd()) {
        ++interstitialsShown_;
        interstitialAd_->show();
    }
}

void AdmobManager::showInt() {
    // The first request starts no wait and leaves canShowInt as it was.
    if (isFirstTimeShow) {
        loadInt();
        isFirstTimeShow = false;
        return;
    }
    // The gate closes until the wait ends, even if loadInt had no ad ready to show.
    if (canShowInt) {
        loadInt();
        canShowInt = false;
        // With bounds of 30 and 60 the wait is 30 to 59 whole seconds.
        runTime =
            engine::World::current().presentationRandom.Range(MinimumToShowInt, MaxmumToShowInt);
        startRoutine(waitForNextInterstitial());
    }
}

engine::Routine AdmobManager::waitForNextInterstitial() {
    co_await engine::seconds(runTime);
    // The load may still be unanswered when the gate opens; a showInt in that time shows nothing
    // and starts another wait.
    RequestInterstitial();
    canShowInt = true;
}

// --- rewarded ---

void AdmobManager::LoadRewardedAd() {
    if (rewardedAd_) {
        rewardedAd_->destroy();
        rewardedAd_.reset();
    }
    engine::log::info("Loading the rewarded ad.");
    if (!service_) {
        return;
    }
    const unsigned request = ++rewardedLoads_;
    rewardedLoading_ = true;
    const engine::Ref<AdmobManager> self(this);
    service_->loadRewarded(
        RewardedAndroidAdUnitId, ads::AdRequest{},
        [self, request](std::shared_ptr<ads::RewardedAd> ad, const ads::AdError* error) {
            if (!self || request != self->rewardedLoads_) {
                if (ad) {
                    ad->destroy();
                }
                return;
            }
            self->rewardedLoading_ = false;
            // The flag is already down, so rewardedSlot reports Empty after a failure. The error
            // can be null when no ad came, hence the fallback text.
            if (!ad || error) {
                engine::log::error("Rewarded ad failed to load an ad with error : " +
                                   (error ? error->message : std::string()));
                return;
            }
            engine::log::info("Rewarded ad loaded with response : " + ad->responseDescription());
            ads::FullScreenAdEvents& events = ad->events;
            events.onAdPaid = [](const ads::AdValue& value) {
                engine::log::info("Rewarded ad paid " + std::to_string(value.value) + " " +
                                  value.currencyCode + ".");
            };
            events.onAdImpressionRecorded = [] {
                engine::log::info("Rewarded ad recorded an impression.");
            };
            events.onAdClicked = [] { engine::log::info("Rewarded ad was clicked."); };
            events.onAdFullScreenContentOpened = [] {
                engine::log::info("Rewarded ad full screen content opened.");
            };
            // A closed ad is spent, so its successor is requested at once for the next offer.
            events.onAdFullScreenContentClosed = [self] {
                engine::log::info("Rewarded ad full screen content closed.");
                if (self) {
                    self->LoadRewardedAd();
                }
            };
            events.onAdFullScreenContentFailed = [self](const ads::AdError& failure) {
                engine::log::error("Rewarded ad failed to open full screen content with error : " +
                                   failure.message);
                if (self) {
                    self->LoadRewardedAd();
                }
            };
            self->rewardedAd_ = std::move(ad);
        });
}

void AdmobManager::ShowRewardedAd(std::function<void()> act) {
    if (!rewardedAd_ || !rewardedAd_->canShowAd()) {
        return;
    }
    // Counted before the ad opens, so an ad that then fails to open is included.
    ++rewardedShown_;
    rewardedAd_->show([act = std::move(act)](const ads::Reward&) {
        if (act) {
            act();
        }
    });
}

// --- banner ---

void AdmobManager::RequestBanner() {
    // Replacing a view goes through hideBanner, which also raises canShowBanner.
    if (bannerView_) {
        hideBanner();
    }
    if (!service_) {
        return;
    }
    bannerView_ = service_->createBanner(BannerAndroidAdUnitId,
                                         ads::AdSize::anchoredAdaptive(engine::Screen::width()),
                                         bannerAdPosition);
}

void AdmobManager::hideBanner() {
    if (bannerView_) {
        bannerView_->destroy();
    }
    // Lets the next showBanner through; that call lowers the flag again, so repeated calls in
    // between load nothing.
    canShowBanner = true;
    bannerView_.reset();
}

void AdmobManager::showBanner() {
    if (!canShowBanner) {
        return;
    }
    if (!bannerView_) {
        RequestBanner();
    }
    // RequestBanner only creates the view; its ad is asked for here. Without a service there is
    // still no view, hence the second test.
    if (bannerView_) {
        bannerView_->load(ads::AdRequest{});
    }
    canShowBanner = false;
}

// --- state ---

AdmobManager::Slot AdmobManager::interstitialSlot() const {
    // Holding an ad is not enough: one that cannot be shown is reported as Loading or Empty, by
    // the loading flag.
    if (interstitialAd_ && interstitialAd_->canShowAd()) {
        return Slot::Ready;
    }
    return interstitialLoading_ ? Slot::Loading : Slot::Empty;
}

AdmobManager::Slot AdmobManager::rewardedSlot() const {
    if (rewardedAd_ && rewardedAd_->canShowAd()) {
        return Slot::Ready;
    }
    return rewardedLoading_ ? Slot::Loading : Slot::Empty;
}

}  // namespace game
