/*
 * Plays the part of a player facing the house ads: it opens the store's rewarded offer, waits in
 * simulated time until a card may be closed, and presses its close button. Each wait advances the
 * game frame by frame, and each press goes through the pointer like a real click. The card is
 * looked up through its shared instance at each step, and a missing store, card or button ends the
 * command with an error. The free functions only read the ad state for reports.
 */
#include "AdActions.hpp"

#include <sstream>

#include <engine/ui/Button.hpp>
#include <game/screens/Store.hpp>
#include <game/services/AdmobManager.hpp>
#include <game/services/HouseAdCards.hpp>

#include "DriverError.hpp"
#include "FrameRunner.hpp"
#include "GameView.hpp"
#include "PointerInput.hpp"

namespace cli {

namespace {

// Longer than any card runs before it may be closed.
constexpr double kLongestCard = 60.0;

using Card = game::HouseAdCards::Card;

// Throws rather than returning null, so callers can use the card without a check.
game::HouseAdCards& cardOnScreen() {
    game::HouseAdCards* cards = game::HouseAdCards::instance.get();
    if (!cards || cards->shown() == Card::None) {
        throw DriverError("no ad is on screen");
    }
    return *cards;
}

const char* slotName(game::AdmobManager::Slot slot) {
    switch (slot) {
        case game::AdmobManager::Slot::Ready:
            return "ready";
        case game::AdmobManager::Slot::Loading:
            return "loading";
        case game::AdmobManager::Slot::Empty:
            break;
    }
    return "empty";
}

}  // namespace

void AdActions::reward() {
    if (!storeOpen()) {
        throw DriverError("the store is not open");
    }
    pointer_->clickReachable(requiredButton(game::Store::instance->rewardButton, "rewarded offer"));
    frames_->runUntilIdle();
}

void AdActions::watch() {
    const game::HouseAdCards& cards = cardOnScreen();
    runUntil(cards.shown() == Card::Rewarded ? game::HouseAdCards::kRewardedLength
                                             : game::HouseAdCards::kInterstitialLock);
    // The reward reaches the game in the frame after the card's end.
    frames_->frame();
    pressClose();
}

void AdActions::close() {
    const game::HouseAdCards& cards = cardOnScreen();
    // Only the interstitial has a lock to wait out; a rewarded card goes straight to the press.
    if (cards.shown() == Card::Interstitial) {
        runUntil(game::HouseAdCards::kInterstitialLock);
    }
    pressClose();
}

void AdActions::runUntil(double shownFor) {
    const double deadline = frames_->simulatedSeconds() + kLongestCard;
    // The card is looked up anew on each pass, so one that vanishes midway raises an error. The
    // small tolerance accepts a sum of frame times that falls a rounding error short of the
    // target.
    while (cardOnScreen().shownFor() < shownFor - 1e-6) {
        // The limit is in simulated seconds, so a card whose time stands still ends in an error
        // instead of an endless loop, however fast the frames run.
        if (frames_->simulatedSeconds() > deadline) {
            throw DriverError("the ad on screen did not come to its end");
        }
        frames_->frame();
    }
}

void AdActions::pressClose() {
    const game::HouseAdCards& cards = cardOnScreen();
    const engine::Button* closeButton = cards.closeButton();
    if (!closeButton) {
        throw DriverError("the ad on screen has no close button");
    }
    pointer_->clickReachable(*closeButton);
    // The closing event reaches the advertising gateway in the next frame.
    frames_->frame();
    frames_->runUntilIdle();
}

bool adShown() {
    const game::HouseAdCards* cards = game::HouseAdCards::instance.get();
    return cards && cards->shown() != Card::None;
}

const char* adOnScreen() {
    const game::HouseAdCards* cards = game::HouseAdCards::instance.get();
    switch (cards ? cards->shown() : Card::None) {
        case Card::Interstitial:
            return "interstitial";
        case Card::Rewarded:
            return "rewarded";
        case Card::None:
            break;
    }
    return "none";
}

std::string adsLine() {
    const game::AdmobManager* manager = game::AdmobManager::instance.get();
    std::ostringstream out;
    if (!manager) {
        // Without a manager the line keeps the same keys in the same order, with dashes for
        // values.
        out << "ads interstitial=- rewarded=- can_show_int=- shown_int=- shown_rewarded=-";
        return out.str();
    }
    out << "ads interstitial=" << slotName(manager->interstitialSlot())
        << " rewarded=" << slotName(manager->rewardedSlot())
        << " can_show_int=" << (manager->canShowInt ? "yes" : "no")
        << " shown_int=" << manager->interstitialsShown()
        << " shown_rewarded=" << manager->rewardedShown();
    return out.str();
}

}  // namespace cli
