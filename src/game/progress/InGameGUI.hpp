// The in-game display over the board: score, best score, coins, the bomb count badge and the
// prices of the paid tools.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Instance.hpp>
#include <engine/render/TextRenderer.hpp>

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
    // The stored best score as read at the last full refresh; the game-over routine and the
    // pause window compare the score with it.
    int lastHighScore = 0;

    void awake() override { instance.claim(this); }
    void onEnable() override { RefreshAll(); }
    void update() override;

    void RefreshCoins();
    void RefreshScore();
    void RefreshHighScore();
    void RefreshTrashPrice();
    void RefreshHanmmerPrice() { RefreshCoins(); }
    void RefreshSkillCount();
    // Coins, best score, score, trash price and bomb count, then the stored best score.
    void RefreshAll();
    void Deactivate() { gameObject().setActive(false); }
};

}  // namespace game
