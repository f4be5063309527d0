#include <game/services/AdmobManager.hpp>

namespace game {

void AdmobManager::awake() {
    instance.claim(this);
}

void AdmobManager::showInt() {}

void AdmobManager::ShowRewardedAd(std::function<void()>) {}

}  // namespace game
