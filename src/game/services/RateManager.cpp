/*
 * Passes the store address to openLink, which refuses an empty one.
 */
#include <game/services/OpenLink.hpp>
#include <game/services/RateManager.hpp>

namespace game {

void RateManager::rateGame() {
    openLink("rating", iOSAppStoreUrl);
}

}  // namespace game
