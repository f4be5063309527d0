// Holds the game's social and contact addresses; the settings screen's contact button opens
// contactUsURL.
#pragma once

#include <string>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>

namespace game {

class SocialNetworksManager : public engine::ComponentOf<SocialNetworksManager> {
  public:
    static inline engine::Instance<SocialNetworksManager> instance;

    std::string TwitterUrl;
    std::string FacebookUrl;
    std::string contactUsURL;

    void awake() override { instance.claim(this); }
};

}  // namespace game
