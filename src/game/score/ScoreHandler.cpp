/*
 * Keeps the player's numbers in memory and writes the lasting ones through to the preference
 * store. Loading goes through loadCount and each addition through saturatingAdd, so broken stored
 * values and overflow are dealt with in one place each. The score and coin methods also call the
 * display's callbacks, where set. While purseHeld_ is set, AccountData() writes nothing, which
 * keeps the coins of a daily game apart from the stored balance.
 */
#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>

#include <engine/app/Engine.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/shared/VoiceState.hpp>

namespace game {

namespace {

// These strings find the values already stored on a player's device, so changing one, even its
// spelling, loses what was saved under it.
constexpr const char* kHighScore = "HIGHSCORE";
constexpr const char* kLifetimeScore = "LIFETIMESCORE";
constexpr const char* kSpecialPoints = "SPECIALPOINTS";
constexpr const char* kNumberOfGames = "NUMBEROFGAMES";
constexpr const char* kPlayTimes = "playTimes";
constexpr const char* kFirstUseExplode = "first_use_explode";
constexpr const char* kFirstUseShovel = "fristUseShovel";

engine::PreferenceStore& prefs() {
    return engine::Engine::current().preferences();
}

// value + change, stopped at the ends of int's range instead of wrapping.
int saturatingAdd(int value, long long change) {
    // The sum is made in long long because change is one: 2147483600 + 100 gives 2147483700, which
    // clamps to 2147483647 before the cast.
    return static_cast<int>(std::clamp<long long>(value + change, INT_MIN, INT_MAX));
}

// Scores, coins and counts never fall below zero in play, so a stored one that does is a broken
// value: it is reported, and the default is used and stored in its place.
int loadCount(std::string_view key, int absent) {
    engine::PreferenceStore& store = prefs();
    const int value = store.getInt(key, absent);
    if (value >= 0) {
        return value;
    }
    store.discardBrokenValue(key, "is below zero");
    store.setInt(key, absent);
    return absent;
}

}  // namespace

// Loading calls none of the callbacks, so a display has to read these numbers itself when it first
// shows them. The tools' first-use flags are not loaded here but by their own methods.
void ScoreHandler::awake() {
    instance.claim(this);
    loadHighScoreFromPrefs();
    loadLifeTimeScoreFromPrefs();
    loadSpecialPointsFromPrefs();
    loadNumberOfGamesFromPrefs();
    LoadNumberOfTime();
    LoadVoiceState();
}

// The best score moves only when it is passed, not when it is equalled: at 90 with a best of 100,
// adding 20 gives 110 and stores it. While onScoreChanged runs, highScore still holds the old
// best.
void ScoreHandler::increaseScore(int valueToAdd) {
    score = saturatingAdd(score, valueToAdd);
    lifetimeScore = saturatingAdd(lifetimeScore, valueToAdd);
    saveLifeTimeScoreToPrefs();
    if (onScoreChanged) {
        onScoreChanged();
    }
    if (score > highScore) {
        highScore = score;
        saveHighScoreToPrefs();
        if (onHighScoreChanged) {
            onHighScoreChanged();
        }
    }
}

void ScoreHandler::increaseSpecialPoints(int valueToAdd) {
    specialPoints = saturatingAdd(specialPoints, valueToAdd);
    AccountData();
    if (onCoinsChanged) {
        onCoinsChanged();
    }
}

void ScoreHandler::increaseSecondaryScore(int valueToAdd) {
    secondaryScore = saturatingAdd(secondaryScore, valueToAdd);
}

void ScoreHandler::removeSpecialPoints(int specialPointsToRemove) {
    // Widened before the sign is turned, since the negative of INT_MIN does not fit an int.
    specialPoints = saturatingAdd(specialPoints, -static_cast<long long>(specialPointsToRemove));
    if (onCoinsChanged) {
        onCoinsChanged();
    }
    AccountData();
}

// Lifetime score, best score and coins stay, and no callback is called.
void ScoreHandler::reset() {
    score = 0;
    secondaryScore = 0;
}

void ScoreHandler::holdPurse(int coins) {
    purseHeld_ = true;
    specialPoints = coins;
    if (onCoinsChanged) {
        onCoinsChanged();
    }
}

void ScoreHandler::releasePurse() {
    // Without a held purse this does nothing. The flag falls before the reload, so coin changes
    // made by the callback are stored again.
    if (!std::exchange(purseHeld_, false)) {
        return;
    }
    loadSpecialPointsFromPrefs();
    if (onCoinsChanged) {
        onCoinsChanged();
    }
}

void ScoreHandler::saveHighScoreToPrefs() {
    prefs().setInt(kHighScore, highScore);
}
void ScoreHandler::saveLifeTimeScoreToPrefs() {
    prefs().setInt(kLifetimeScore, lifetimeScore);
}
void ScoreHandler::AccountData() {
    if (purseHeld_) {
        return;
    }
    prefs().setInt(kSpecialPoints, specialPoints);
}
void ScoreHandler::loadHighScoreFromPrefs() {
    highScore = loadCount(kHighScore, 0);
}
void ScoreHandler::loadLifeTimeScoreFromPrefs() {
    lifetimeScore = loadCount(kLifetimeScore, 0);
}
void ScoreHandler::loadSpecialPointsFromPrefs() {
    // The default of 100 is the starting balance, and also what replaces a stored balance below
    // zero.
    specialPoints = loadCount(kSpecialPoints, 100);
}
void ScoreHandler::loadNumberOfGamesFromPrefs() {
    numberOfGames = loadCount(kNumberOfGames, 0);
}

void ScoreHandler::incrementNumberOfGames() {
    numberOfGames = saturatingAdd(numberOfGames, 1);
    prefs().setInt(kNumberOfGames, numberOfGames);
}

void ScoreHandler::LoadNumberOfTime() {
    numberOfTime = loadCount(kPlayTimes, 0);
}

// Counts one more game as well as storing the count, so call it once per game.
void ScoreHandler::SaveNumberOfTime() {
    numberOfTime = saturatingAdd(numberOfTime, 1);
    prefs().setInt(kPlayTimes, numberOfTime);
}

void ScoreHandler::LoadVoiceState() {
    voiceState = StoredVoiceState();
}
std::string ScoreHandler::StoredVoiceState() {
    return VoiceState::stored();
}
// Writes the store only: voiceState keeps its old value until LoadVoiceState() runs.
void ScoreHandler::SaveVoiceStateOn() {
    prefs().setString(VoiceState::kKey, "on");
}
void ScoreHandler::SaveVoiceStateOff() {
    prefs().setString(VoiceState::kKey, "off");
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
    level = exp / levelExpNeed + 1;
    return level;
}

// At 2350 the level is 2350 / 1000 + 1 = 3, and (2350 - 1000 * 2) / 1000 gives 0.35. The call also
// updates the shared level.
float fillValueByExp(int exp) {
    const int current = GetLevelByExp(exp);
    return static_cast<float>(exp - levelExpNeed * (current - 1)) /
           static_cast<float>(levelExpNeed);
}

}  // namespace LevelHandler

}  // namespace game
