// The numbers of the game and of the player: score and merge count of the current game, best
// score, lifetime score, coins, finished games and the tools' first-use flags. It is the only
// writer of these values to the preference store and stores each lasting change at once. Every
// sum stops at the ends of int's range; a stored number below zero is reported as broken and
// replaced by its default when it is loaded.
#pragma once

#include <functional>
#include <string>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>

namespace game {

class ScoreHandler : public engine::ComponentOf<ScoreHandler> {
  public:
    static inline engine::Instance<ScoreHandler> instance;

    int score = 0;
    int secondaryScore = 0;  // merges in the current game
    int lifetimeScore = 0;
    int highScore = 0;
    int specialPoints = 0;  // coins
    int numberOfGames = 0;
    int numberOfTime = 0;  // games that have ended
    std::string fristUseDustbin;
    std::string fristUseExplodeSkill;
    std::string fristUseShovel;
    std::string voiceState = "on";
    // Tell the display of these numbers (the in-game display, wired by the game scene) that the
    // score, the best score or the coins changed.
    std::function<void()> onScoreChanged;
    std::function<void()> onHighScoreChanged;
    std::function<void()> onCoinsChanged;

    void awake() override;

    void increaseScore(int valueToAdd);
    void increaseSecondaryScore(int valueToAdd);
    void increaseSpecialPoints(int valueToAdd);
    // Does not test the balance: the tools test that the player holds the price first.
    void removeSpecialPoints(int specialPointsToRemove);
    void reset();
    // A game with coins of its own (the daily game): the coins become `coins`, and changes of
    // them are no longer stored, until releasePurse() brings back the player's stored coins.
    void holdPurse(int coins);
    void releasePurse();
    bool purseHeld() const { return purseHeld_; }

    void saveHighScoreToPrefs();
    void saveLifeTimeScoreToPrefs();
    void AccountData();
    void loadHighScoreFromPrefs();
    void loadLifeTimeScoreFromPrefs();
    void loadSpecialPointsFromPrefs();
    void loadNumberOfGamesFromPrefs();
    void incrementNumberOfGames();
    void LoadNumberOfTime();
    void SaveNumberOfTime();
    void LoadVoiceState();
    // The master switch's state as stored: "on", "off", or empty when it was never stored.
    static std::string StoredVoiceState();
    void SaveVoiceStateOn();
    void SaveVoiceStateOff();
    // Always yields "true"; the store is not read.
    void LoadFirstUseDustbin() { fristUseDustbin = "true"; }
    void LoadFristUseExplodeSkil();
    void SaveFristExplodeSkillState();
    void LoadFristUseShovelState();
    void SaveFristUseShovel();

  private:
    bool purseHeld_ = false;
};

// The player's level from the lifetime score: one level per 1000 points.
namespace LevelHandler {

inline constexpr int levelExpNeed = 1000;
inline int level = 1;  // the last level computed

int GetLevelByExp(int exp);
// The fraction of the current level reached.
float fillValueByExp(int exp);

}  // namespace LevelHandler

}  // namespace game
