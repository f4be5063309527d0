/*
 * Gives score reporting an empty body, so the score is dropped.
 */
#include <game/services/RankManager.hpp>

namespace game {

void RankManager::reportScore(long) {}

}  // namespace game
