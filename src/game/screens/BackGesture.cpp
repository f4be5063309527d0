#include <utility>
#include <vector>

#include <engine/app/Engine.hpp>
#include <engine/input/Input.hpp>
#include <engine/platform/HostBridge.hpp>
#include <game/screens/BackGesture.hpp>
#include <game/services/HouseAdCards.hpp>

namespace game {

void BackGesture::update() {
    if (engine::Engine::current().input().backPressed()) {
        // Delivering the request may have used up what the host kept for it: it hears again.
        retell_ = true;
        closeTopmost();
    }
}

void BackGesture::lateUpdate() {
    tellHost(topmostClose() != nullptr);
}

void BackGesture::onDisable() {
    tellHost(false);
}

bool BackGesture::closeTopmost() {
    const engine::Button* close = topmostClose();
    if (!close) {
        return false;
    }
    if (close->clickable()) {
        for (const auto& action : std::vector(close->onClick)) {
            action();
        }
    }
    return true;
}

const engine::Button* BackGesture::topmostClose() const {
    // Top first: the cards are drawn over everything, the store and the settings over the pause
    // window. A pause window sliding out is on its way already.
    const HouseAdCards* cards = HouseAdCards::instance.get();
    if (cards && cards->shown() != HouseAdCards::Card::None) {
        return cards->closeButton();
    }
    if (store && store->isOpen()) {
        return store->closeButton.get();
    }
    if (settings && settings->gameObject().activeInHierarchy()) {
        return settings->closeButton.get();
    }
    if (pauseWindow && pauseWindow->shown() && !pauseWindow->closing()) {
        return pauseWindow->resumeButton.get();
    }
    return nullptr;
}

void BackGesture::tellHost(bool closes) {
    if (closes != told_ || std::exchange(retell_, false)) {
        told_ = closes;
        engine::Engine::current().host().setBackCloses(closes);
    }
}

}  // namespace game
