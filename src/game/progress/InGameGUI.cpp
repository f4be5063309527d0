/*
 * Copies the game's numbers into the text fields over the board. The hammer price is rewritten on
 * every update, while the other texts change only when their Refresh method is called. A missing
 * text is passed over, and so is a score, coin or price whose source instance does not exist.
 */
#include <engine/app/Engine.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/board/GameManager.hpp>
#include <game/merge/Merger.hpp>
#include <game/progress/InGameGUI.hpp>
#include <game/progress/ScoreHandler.hpp>
#include <string>

namespace game {

namespace {

void setNumber(const engine::Ref<engine::TextRenderer>& text, int value) {
    if (text) {
        text->text = std::to_string(value);
    }
}

}  // namespace

void InGameGUI::update() {
    if (GameManager::instance) {
        setNumber(hammerText, GameManager::instance->HammerPrice);
    }
}

void InGameGUI::RefreshCoins() {
    if (ScoreHandler::instance) {
        setNumber(coinsText, ScoreHandler::instance->specialPoints);
    }
}

void InGameGUI::RefreshScore() {
    if (ScoreHandler::instance) {
        setNumber(scoreText, ScoreHandler::instance->score);
    }
}

void InGameGUI::RefreshHighScore() {
    if (ScoreHandler::instance) {
        setNumber(highScoreText, ScoreHandler::instance->highScore);
    }
}

void InGameGUI::RefreshTrashPrice() {
    if (GameManager::instance) {
        setNumber(trashPrice, GameManager::instance->trashPrice);
    }
    // The coins are rewritten with the price, so a caller that changed both needs only this call.
    RefreshCoins();
}

void InGameGUI::RefreshSkillCount() {
    // Without a GameManager the count is taken as 0, which hides the badge.
    const int bombs = GameManager::instance ? GameManager::instance->skillCount : 0;
    if (bombs != 0) {
        if (skillCount) {
            skillCount->gameObject().setActive(true);
            skillCount->text = "x" + std::to_string(bombs);
        }
        return;
    }
    if (skillCount) {
        skillCount->gameObject().setActive(false);
    }
    // With no bombs left the token at the bomb's place is hidden too; the branch above shows only
    // the badge again, not the token.
    if (Merger::instance && Merger::instance->f8Perfabs) {
        Merger::instance->f8Perfabs->setActive(false);
    }
}

void InGameGUI::RefreshAll() {
    RefreshCoins();
    RefreshHighScore();
    RefreshScore();
    RefreshTrashPrice();
    RefreshSkillCount();
    // With no best score stored, this reads 0, and ScoreHandler's best becomes 0 as well.
    lastHighScore = engine::Engine::current().preferences().getInt("HIGHSCORE", 0);
    if (ScoreHandler::instance) {
        ScoreHandler::instance->highScore = lastHighScore;
    }
}

}  // namespace game
