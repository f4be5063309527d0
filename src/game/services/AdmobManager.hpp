// The game's single gateway to advertising: it initialises the ads service, keeps one banner
// view, one interstitial and one rewarded advertisement loaded, paces interstitials, and runs an
// action when the player earns a reward. Its object is made from the template "AdManager" before
// the first scene and survives scene changes.
#pragma once

#include <functional>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>

namespace game {

class AdmobManager : public engine::ComponentOf<AdmobManager> {
  public:
    static inline engine::Instance<AdmobManager> instance;

    void awake() override;

    // The game's request for an interstitial, paced by canShowInt and the wait between them.
    void showInt();
    // Shows the held rewarded advertisement; `act` runs when the player has earned the reward.
    void ShowRewardedAd(std::function<void()> act);
};

}  // namespace game
