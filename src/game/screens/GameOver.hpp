// The game-over popup: slides and fades in over the board with the result of the ended game
// (score, merges, coins after the payout, best score); its restart action slides it out and
// starts a new game. Its store button opens the store over it, and its "more games" button the
// game's page.
#pragma once

#include <engine/core/Instance.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Button.hpp>
#include <game/screens/Popup.hpp>

namespace game {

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
    // The screen whose game page "more games" opens (a reference, as the settings screen wakes
    // only when it is first shown).
    engine::Ref<SettingsGUI> gamePager;

    void awake() override;
    void onEnable() override;

    void show();
    // The restart action: slides out, then restarts the game and hides the popup.
    void hide();
    bool shown() const;

  private:
    bool labelsSet_ = false;
};

}  // namespace game
