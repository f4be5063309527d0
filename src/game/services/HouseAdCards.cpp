/*
 * Runs one full-screen card at a time as a small state machine. open() stores the card and its
 * hooks and pauses the game, update() adds up the frame time and reports the reward, and close()
 * hides the card, resumes the game and reports the end. On the way, refresh() turns the elapsed
 * time into the close lock, the ring and the countdown texts. The button handlers are attached in
 * awake() and act on whichever card is up, so both cards share them. The banner is apart from this
 * state and may be shown with or without a card.
 */
#include <cmath>
#include <string>

#include <engine/core/World.hpp>
#include <game/services/HouseAdCards.hpp>
#include <game/services/OpenLink.hpp>
#include <game/shared/LanguageHelper.hpp>

namespace game {

namespace {

// A countdown's whole seconds still to run, as the player reads them (2, 1, then 0).
int secondsLeft(double length, double elapsed) {
    // The small margin absorbs rounding in the summed frame times: at 0.9999999 s of 2 the rest is
    // just over 1, which would round up to 2, but with the margin it gives 1.
    return std::max(0, static_cast<int>(std::ceil(length - elapsed - 1e-6)));
}

// Replaces the first "{0}" only; a text without the placeholder comes back unchanged.
std::string withNumber(std::string text, int number) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, std::to_string(number));
    }
    return text;
}

// An unset reference is skipped, so a layout may lack any of these objects.
void showObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->setActive(shown);
    }
}

}  // namespace

void HouseAdCards::awake() {
    instance.claim(this);
    // The handlers hold this reference and test it on each press, since a button's list may
    // outlast the component.
    const engine::Ref<HouseAdCards> self(this);
    for (const auto& close : {interstitialClose, rewardedClose}) {
        if (close) {
            close->onClick.push_back([self] {
                if (self) {
                    self->close();
                }
            });
        }
    }
    for (const auto& action : {interstitialAction, rewardedAction}) {
        if (action) {
            action->onClick.push_back([self] {
                if (self) {
                    self->click();
                }
            });
        }
    }
}

bool HouseAdCards::open(Card card, Hooks hooks) {
    // Refusing here, before anything is assigned, keeps the hooks and the clock of the card
    // already up.
    if (card_ != Card::None || card == Card::None) {
        return false;
    }
    card_ = card;
    hooks_ = std::move(hooks);
    shownFor_ = 0;
    earned_ = false;
    // refresh() computes -1 at the lowest, so this value differs from any result and the call
    // below sets the new card's texts.
    secondsShown_ = kNothingShown;
    if (pauseGame) {
        pauseGame();
    }
    showObject(dimmer, true);
    showObject(interstitialFace, card == Card::Interstitial);
    showObject(rewardedFace, card == Card::Rewarded);
    refresh();
    return true;
}

void HouseAdCards::update() {
    if (card_ == Card::None) {
        return;
    }
    shownFor_ += engine::World::current().time.deltaTime;
    if (card_ == Card::Rewarded && !earned_ && shownFor_ >= kRewardedLength - 1e-6) {
        // Set before the hook runs, so the reward is reported once per card although update() goes
        // on until the card is closed.
        earned_ = true;
        if (hooks_.earned) {
            hooks_.earned();
        }
    }
    refresh();
}

// The interstitial unlocks with the same margin as secondsLeft(), so the button starts to work as
// the countdown reaches 0. The rewarded card can be closed at any moment; closed early, its earned
// hook is never called.
bool HouseAdCards::closeWorks() const {
    switch (card_) {
        case Card::Interstitial:
            return shownFor_ >= kInterstitialLock - 1e-6;
        case Card::Rewarded:
            return true;
        case Card::None:
            break;
    }
    return false;
}

const engine::Button* HouseAdCards::closeButton() const {
    switch (card_) {
        case Card::Interstitial:
            return interstitialClose.get();
        case Card::Rewarded:
            return rewardedClose.get();
        case Card::None:
            break;
    }
    return nullptr;
}

const engine::Button* HouseAdCards::actionButton() const {
    switch (card_) {
        case Card::Interstitial:
            return interstitialAction.get();
        case Card::Rewarded:
            return rewardedAction.get();
        case Card::None:
            break;
    }
    return nullptr;
}

void HouseAdCards::refresh() {
    if (card_ == Card::Interstitial) {
        const bool works = closeWorks();
        if (interstitialClose) {
            interstitialClose->interactable = works;
        }
        showObject(interstitialCloseIcon, works);
        if (interstitialCountdown) {
            interstitialCountdown->gameObject().setActive(!works);
        }
    } else if (card_ == Card::Rewarded && rewardedRing) {
        // Full at 0 s, 0.75 at 1.25 s, empty from 5 s on; the lower bound matters because the card
        // stays up, still counting, until it is closed.
        rewardedRing->fillAmount =
            static_cast<float>(std::max(0.0, 1.0 - shownFor_ / kRewardedLength));
    }
    // The texts change once a second, so they are set only then.
    const double length = card_ == Card::Rewarded ? kRewardedLength : kInterstitialLock;
    // Being earned has to change this number, or the texts would not be set again: just before 5 s
    // it is 1, at 5 s it becomes 0 - 1 = -1, and it stays there.
    const int left = secondsLeft(length, shownFor_) + (earned_ ? -1 : 0);
    if (left == secondsShown_) {
        return;
    }
    secondsShown_ = left;
    if (card_ == Card::Interstitial && interstitialCountdown) {
        interstitialCountdown->text = std::to_string(std::max(0, left));
    } else if (card_ == Card::Rewarded) {
        if (rewardedCountdown) {
            rewardedCountdown->text =
                earned_ ? "+" + std::to_string(kRewardCoins) : std::to_string(std::max(0, left));
        }
        if (rewardedTitle) {
            rewardedTitle->text =
                earned_ ? LanguageHelper::GetString("ad_reward_title_earned", "100 coins earned!")
                        : LanguageHelper::GetString("ad_reward_title",
                                                    "Watch to the end for 100 coins");
        }
        if (rewardedCaption) {
            rewardedCaption->text =
                earned_ ? LanguageHelper::GetString("ad_reward_earned", "Reward earned!")
                        : withNumber(LanguageHelper::GetString("ad_reward_countdown",
                                                               "Your reward in {0} s"),
                                     left);
        }
    }
}

void HouseAdCards::close() {
    // The lock is checked here as well as through the button's interactable flag.
    if (card_ == Card::None || !closeWorks()) {
        return;
    }
    card_ = Card::None;
    showObject(dimmer, false);
    showObject(interstitialFace, false);
    showObject(rewardedFace, false);
    if (resumeGame) {
        resumeGame();
    }
    // The closed hook is moved out and the rest cleared before it is called, with card_ already
    // None. The hook may therefore open the next card at once without its new hooks being wiped.
    const auto closed = std::move(hooks_.closed);
    hooks_ = {};
    if (closed) {
        closed();
    }
}

// A press leaves the card up and its clock running; the hook hears of it before the link opens.
void HouseAdCards::click() {
    if (card_ == Card::None) {
        return;
    }
    if (hooks_.clicked) {
        hooks_.clicked();
    }
    openLink("game page", gamePageUrl);
}

void HouseAdCards::showBanner(engine::ads::AdPosition position) {
    if (bannerAnchor) {
        using engine::ads::AdPosition;
        using H = engine::UIAnchor::Horizontal;
        using V = engine::UIAnchor::Vertical;
        const bool top = position == AdPosition::Top || position == AdPosition::TopLeft ||
                         position == AdPosition::TopRight;
        const bool bottom = position == AdPosition::Bottom || position == AdPosition::BottomLeft ||
                            position == AdPosition::BottomRight;
        const bool left = position == AdPosition::TopLeft || position == AdPosition::BottomLeft;
        const bool right = position == AdPosition::TopRight || position == AdPosition::BottomRight;
        // A position that names no edge falls to the middle or the centre. TopLeft gives an offset
        // of (520, -60) and Bottom gives (0, 60), as y grows upwards.
        bannerAnchor->vertical = top ? V::Top : bottom ? V::Bottom : V::Middle;
        bannerAnchor->horizontal = left ? H::Left : right ? H::Right : H::Center;
        // The anchor places the strip's centre: move it in by half the strip from an edge.
        bannerAnchor->offset = {left    ? kBannerSize.x / 2
                                : right ? -kBannerSize.x / 2
                                        : 0.0f,
                                top      ? -kBannerSize.y / 2
                                : bottom ? kBannerSize.y / 2
                                         : 0.0f};
    }
    showObject(banner, true);
}

void HouseAdCards::hideBanner() {
    showObject(banner, false);
}

}  // namespace game
