// The leaderboard hook. No online leaderboard is connected: every operation returns at once and
// reports nothing, so the menu's leaderboard buttons and the game-over routine can call it freely.
#pragma once

#include <string>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>

namespace game {

class RankManager : public engine::ComponentOf<RankManager> {
  public:
    static inline engine::Instance<RankManager> instance;

    std::string googlePlayLeaderboardID;
    std::string gameCenterLeaderboardID;
    std::string leaderboardIdToUse;
    bool isLogged = false;

    void awake() override { instance.claim(this); }

    void signIn() {}
    void initialize() {}
    void ShowScoreBoard() {}
    void showLeaderboard() {}
    void reportScore(long score);
};

}  // namespace game
