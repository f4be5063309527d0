// The game-over popup: slides and fades in over the board with the result of the ended game
// (score, merges, coins after the payout, best score); its restart action slides it out and
// starts a new game, its daily button today's daily game. Its store button (hidden after a daily
// game, which has no store) opens the store over it, its share buttons share a picture
// of the screen with a text naming the score, and its "more games" button the game's page.
#pragma once

#include <string>
#include <vector>

#include <engine/core/Instance.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Button.hpp>
#include <game/shared/Popup.hpp>

namespace game {

class IOSNativeShare;
class SettingsGUI;

class GameOver : public engine::ComponentOf<GameOver, Popup> {
  public:
    static inline engine::Instance<GameOver> Instance;

    engine::Ref<engine::TextRenderer> ScoreText;
    engine::Ref<engine::TextRenderer> coinsText;
    engine::Ref<engine::TextRenderer> mergedText;
    engine::Ref<engine::TextRenderer> score;   // label of the score line
    engine::Ref<engine::TextRenderer> merged;  // label of the merge line
    engine::Ref<engine::TextRenderer> HighScore;
    engine::Ref<engine::Button> restart;
    engine::Ref<engine::Button> store;
    engine::Ref<engine::Button> moreGames;
    // Starts today's daily game; in a daily game, the day's game again, as practice.
    engine::Ref<engine::Button> daily;
    std::vector<engine::Ref<engine::Button>> shareButtons;
    engine::Ref<IOSNativeShare> nativeShare;  // what the share buttons share through
    // The screen whose game page "more games" opens (a reference, as the settings screen wakes
    // only when it is first shown).
    engine::Ref<SettingsGUI> settingsScreen;

    void awake() override;
    void onEnable() override;

    void show() override;
    // The restart action: slides out, then restarts the game and hides the popup.
    void hide();
    // The daily action: slides out, then starts today's daily game and hides the popup.
    void startDaily();
    bool shown() const;
    // Shares the screen with the text "share_text", its {0} the score of the ended game; after a
    // daily game, with "daily_share_text".
    void shareScore();
    // That text for a score.
    static std::string shareText(long long score);
    // The text for the game that ended with `score`: the daily game's, or shareText.
    static std::string resultText(long long score);
    // The daily game's: {0} its date, {1} the score in groups of three digits, {2} the best die.
    static std::string dailyShareText(const std::string& date, long long score, int bestDie);

  private:
    bool labelsSet_ = false;
};

}  // namespace game
