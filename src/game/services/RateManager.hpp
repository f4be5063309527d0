// The rating link: opens the game's page in the store, where the player rates it.
#pragma once

#include <string>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>

namespace game {

class RateManager : public engine::ComponentOf<RateManager> {
  public:
    static inline engine::Instance<RateManager> instance;

    std::string androidAppStoreUrl;  // kept for the layout; the rating link is iOSAppStoreUrl
    std::string iOSAppStoreUrl;

    void awake() override { instance.claim(this); }

    // Opens iOSAppStoreUrl through the host.
    void rateGame();
};

}  // namespace game
