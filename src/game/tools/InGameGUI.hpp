// The in-game display over the board: score, best score, coins, the bomb count badge and the
// prices of the paid tools; and the two paid tools themselves: the hammer removes a tapped die,
// the trash can replaces the waiting compound by a single die, each at a rising price.
#pragma once

#include <functional>
#include <vector>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Instance.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Button.hpp>
#include <game/tools/CoinCounter.hpp>
#include <game/tools/TrashFlight.hpp>

namespace game {

class InGameGUI : public engine::ComponentOf<InGameGUI> {
  public:
    static inline engine::Instance<InGameGUI> instance;

    engine::Ref<engine::TextRenderer> skillCount;  // the bomb badge, "x" and the count
    engine::Ref<engine::TextRenderer> scoreText;
    engine::Ref<engine::TextRenderer> highScoreText;
    engine::Ref<engine::TextRenderer> coinsText;
    engine::Ref<engine::TextRenderer> trashPrice;
    engine::Ref<engine::TextRenderer> hammerText;
    engine::Ref<engine::Button> trashButton;
    engine::Ref<engine::Button> hammerButton;
    // Hammer mode's layer, shown while it is on: the dim around the board, the hint line and the
    // cancel button.
    engine::Ref<engine::GameObject> UIMask;
    engine::Ref<engine::Button> cancelHammer;  // leaves hammer mode without a pick
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> storeButton;
    // The coin count's animation and the trash can's flight; without them the count changes at
    // once and the discarded dice just vanish.
    engine::Ref<CoinCounter> coinCounter;
    engine::Ref<TrashFlight> trashFlight;
    engine::Ref<engine::GameObject> tip;        // hint next to the trash can
    engine::Ref<engine::GameObject> shovelTip;  // hint next to the hammer
    bool useHammer = false;
    std::vector<engine::Ref<engine::GameObject>> allDice;  // the board's dice in hammer mode
    // The frame hammer mode began in: a press and release within one frame (a quick tap) both
    // clicks the hammer button and would pick at once, so that frame's press picks nothing.
    long long hammerModeFrame = -1;
    // The stored best score as read at the last full refresh; the game-over routine and the
    // pause window compare the score with it.
    int lastHighScore = 0;
    // Opens the store (Store::OpenStore); the game scene wires it.
    std::function<void()> openStore;

    void awake() override;
    void onEnable() override { RefreshAll(); }
    void start() override;
    void update() override;

    // The hammer button: hammer mode until the next press picks a die.
    void OnCilckHammer();
    // The trash button: a new single die for the trash price.
    void OnTrashButtonClick();
    // Opens the store, then makes the trash button interactable.
    void OpenStore();
    void OpenUIMask();
    void CloseUIMask();

    // Brings the coin count to the keeper's figure: it counts there, with coins flying.
    void RefreshCoins();
    // Shows the keeper's coin figure at once.
    void ShowCoinsNow();
    // Takes `amount` coins for a tool through the score keeper; they fly from the counter to the
    // tool's button.
    void spendCoins(int amount, const engine::Ref<engine::Button>& tool);
    void RefreshScore();
    void RefreshHighScore();
    void RefreshTrashPrice();
    void RefreshHanmmerPrice() { RefreshCoins(); }
    void RefreshSkillCount();
    // Coins (at once), best score, score, trash price and bomb count, then the stored best score.
    void RefreshAll();
    void Deactivate() { gameObject().setActive(false); }

  private:
    void setButtonsInteractable(bool value);

    engine::Ref<engine::GameObject> spendingOn_;  // the tool a removal of coins is for
};

}  // namespace game
