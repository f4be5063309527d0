/*
 * Keeps the player's score figures, coins, counters and first-use flags in memory and copies
 * changed values to the engine's preference store under fixed keys. awake() reads the figures
 * first; adding to them before that would start from unloaded values and overwrite the stored
 * ones. A change goes to the field, then to the store and to InGameGUI when one exists. The
 * running score and secondaryScore have no key here, and reset() clears just those two.
 */
#include <engine/app/Engine.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/progress/InGameGUI.hpp>
#include <game/progress/ScoreHandler.hpp>

namespace game {

namespace {

// These strings find the values already stored, so their spelling has to stay, "fristUseShovel"
// included: under a changed key a load returns its default instead of the saved value.
constexpr const char* kHighScore = "HIGHSCORE";
constexpr const char* kLifetimeScore = "LIFETIMESCORE";
constexpr const char* kSpecialPoints = "SPECIALPOINTS";
constexpr const char* kNumberOfGames = "NUMBEROFGAMES";
constexpr const char* kPlayTimes = "playTimes";
constexpr const char* kVoiceState = "voiceState";
constexpr const char* kFirstUseExplode = "first_use_explode";
constexpr const char* kFirstUseShovel = "fristUseShovel";

engine::PreferenceStore& prefs() {
    return engine::Engine::current().preferences();
}

}  // namespace

void ScoreHandler::awake() {
    instance.claim(this);
    loadHighScoreFromPrefs();
    loadLifeTimeScoreFromPrefs();
    loadSpecialPointsFromPrefs();
    loadNumberOfGamesFromPrefs();
    LoadNumberOfTime();
}

void ScoreHandler::increaseScore(int valueToAdd) {
    score += valueToAdd;
    lifetimeScore += valueToAdd;
    saveLifeTimeScoreToPrefs();
    if (InGameGUI::instance) {
        InGameGUI::instance->RefreshScore();
    }
    // Strictly greater, so equalling the best writes nothing: with a best of 500, reaching 500
    // leaves it alone, and 505 replaces and stores it.
    if (score > highScore) {
        highScore = score;
        saveHighScoreToPrefs();
        if (InGameGUI::instance) {
            InGameGUI::instance->RefreshHighScore();
        }
    }
}

void ScoreHandler::increaseSpecialPoints(int valueToAdd) {
    specialPoints += valueToAdd;
    AccountData();
    if (InGameGUI::instance) {
        InGameGUI::instance->RefreshCoins();
    }
}

void ScoreHandler::removeSpecialPoints(int specialPointsToRemove) {
    specialPoints -= specialPointsToRemove;
    if (InGameGUI::instance) {
        InGameGUI::instance->RefreshCoins();
    }
    AccountData();
}

void ScoreHandler::reset() {
    score = 0;
    secondaryScore = 0;
}

void ScoreHandler::saveHighScoreToPrefs() {
    prefs().setInt(kHighScore, highScore);
}
void ScoreHandler::saveLifeTimeScoreToPrefs() {
    prefs().setInt(kLifetimeScore, lifetimeScore);
}
void ScoreHandler::AccountData() {
    prefs().setInt(kSpecialPoints, specialPoints);
}
void ScoreHandler::loadHighScoreFromPrefs() {
    highScore = prefs().getInt(kHighScore, 0);
}
void ScoreHandler::loadLifeTimeScoreFromPrefs() {
    lifetimeScore = prefs().getInt(kLifetimeScore, 0);
}
void ScoreHandler::loadSpecialPointsFromPrefs() {
    // Without a stored balance the player starts with 100, where the other figures start at 0.
    specialPoints = prefs().getInt(kSpecialPoints, 100);
}
void ScoreHandler::loadNumberOfGamesFromPrefs() {
    numberOfGames = prefs().getInt(kNumberOfGames, 0);
}

void ScoreHandler::incrementNumberOfGames() {
    ++numberOfGames;
    prefs().setInt(kNumberOfGames, numberOfGames);
}

void ScoreHandler::LoadNumberOfTime() {
    numberOfTime = prefs().getInt(kPlayTimes, 0);
}

void ScoreHandler::SaveNumberOfTime() {
    ++numberOfTime;
    prefs().setInt(kPlayTimes, numberOfTime);
}

void ScoreHandler::LoadVoiceState() {
    voiceState = prefs().getString(kVoiceState, "");
}
// Writes the store but not the voiceState field, which changes at the next LoadVoiceState().
void ScoreHandler::SaveVoiceStateOn() {
    prefs().setString(kVoiceState, "on");
}
void ScoreHandler::SaveVoiceStateOff() {
    prefs().setString(kVoiceState, "off");
}

void ScoreHandler::LoadFristUseExplodeSkil() {
    fristUseExplodeSkill = prefs().getString(kFirstUseExplode, "");
}
void ScoreHandler::SaveFristExplodeSkillState() {
    prefs().setString(kFirstUseExplode, "true");
}

void ScoreHandler::LoadFristUseShovelState() {
    fristUseShovel = prefs().getString(kFirstUseShovel, "true");
}
void ScoreHandler::SaveFristUseShovel() {
    prefs().setString(kFirstUseShovel, "true");
}

namespace LevelHandler {

int GetLevelByExp(int exp) {
    // Levels count from 1, and the result is also left in the shared level variable, so
    // fillValueByExp() updates it too.
    level = exp / levelExpNeed + 1;
    return level;
}

float fillValueByExp(int exp) {
    const int current = GetLevelByExp(exp);
    // Progress within the level, from 0 up to but not including 1: if levelExpNeed were 100, 250
    // points would be level 3 and give 50 / 100 = 0.5.
    return static_cast<float>(exp - levelExpNeed * (current - 1)) /
           static_cast<float>(levelExpNeed);
}

}  // namespace LevelHandler

}  // namespace game
