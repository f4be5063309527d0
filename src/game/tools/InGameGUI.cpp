/*
 * Wires the tool buttons, carries out their presses and writes the figures of the score keeper and
 * the game manager into the display's texts. A press is first checked for refusal, which plays
 * sound 6 and returns; only an accepted press goes on to change the game. The hammer press takes
 * no coins: it gathers the board's dice, pauses and lifts them, leaving the pick for later. The
 * trash press does everything at once, from the rules' step through coins and price to the new
 * die. Texts change when a Refresh method is called, except the hammer price, which is polled.
 */
#include <algorithm>
#include <string>

#include <engine/app/Engine.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/board/GameManager.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/dice/DieSorting.hpp>
#include <game/merge/Merger.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/shared/NumberText.hpp>
#include <game/shared/SoundManager.hpp>
#include <game/tools/InGameGUI.hpp>
#include <game/tools/ToolDisplay.hpp>

namespace game {

void InGameGUI::awake() {
    instance.claim(this);
    // The callbacks hold this reference and test it on each click, so a click that comes after the
    // display is gone does nothing.
    const engine::Ref<InGameGUI> self(this);
    if (hammerButton) {
        hammerButton->onClick.push_back([self] {
            if (self) {
                self->OnCilckHammer();
            }
        });
    }
    if (trashButton) {
        trashButton->onClick.push_back([self] {
            if (self) {
                self->OnTrashButtonClick();
            }
        });
    }
    if (storeButton) {
        storeButton->onClick.push_back([self] {
            if (self) {
                self->OpenStore();
            }
        });
    }
}

void InGameGUI::start() {
    if (shovelTip) {
        shovelTip->setActive(false);
    }
    if (tip) {
        tip->setActive(false);
    }
}

// [SECTION] the paid tools

void InGameGUI::OnCilckHammer() {
    GameManager& manager = *GameManager::instance;
    // Too few coins ends the press before the scene is searched; another refusal waits until the
    // dice are listed, since an empty board is refused together with it.
    const rules::Refusal refusal = rules::hammerAllowed(manager.currentState());
    // A press while a drop or a cascade is under way would take dice the cascade still uses.
    if (refusal == rules::Refusal::notEnoughCoins || ToolDisplay::dropUnderWay()) {
        playSoundEffect(6);
        return;
    }
    std::vector<engine::GameObject*> dice;
    gameObject().scene().findAllWithTag("Dice", dice);
    // Replaces the list of an earlier press, even when the check below then refuses this one.
    allDice.assign(dice.begin(), dice.end());
    if (refusal != rules::Refusal::none || allDice.empty()) {
        playSoundEffect(6);
        return;
    }
    if (manager.skillCount >= 1) {
        ToolDisplay::setSkillChildShown(false);
    }
    playSoundEffect(7);
    // The display stays whole under hammer mode's even dim (the bomb's drag hides it instead):
    // the player sees their coins, the prices and the pause button, dimmed like the rest.
    useHammer = true;
    hammerModeFrame = engine::World::current().time.frameCount;
    if (UIMask) {
        UIMask->setActive(true);
    }
    manager.pause(PauseReason::Hammer);
    // Runs after the last refusal, so a refused press leaves the dice's drawing order as it was.
    for (const engine::Ref<engine::GameObject>& die : allDice) {
        DieSorting::setDieSortingOrder(*die, DieSorting::kLiftedDieOrder);
    }
}

void InGameGUI::OnTrashButtonClick() {
    // The compound still lists the dice of a drop in progress; discarding it then would destroy
    // dice that lie on the board.
    if (ToolDisplay::dropUnderWay()) {
        playSoundEffect(6);
        return;
    }
    GameManager& manager = *GameManager::instance;
    const rules::StepResult& result = manager.play(rules::Action::trash());
    if (!result.events.accepted()) {
        playSoundEffect(6);
        return;
    }
    const rules::Events drawn = result.events;
    if (trashButton) {
        // Stays off after an accepted press; here OpenStore and CloseUIMask turn it on again.
        trashButton->interactable = false;
    }
    spendCoins(drawn.coinsSpent, trashButton);
    // Must precede RefreshTrashPrice, which reads the manager's price and not the step's result.
    manager.trashPrice = result.state.trashPrice;
    playSoundEffect(7);
    RefreshTrashPrice();
    if (DiceCompound::instance) {
        // The flight reads the old dice's pictures and places, so it has to start before
        // RespawnDice replaces them.
        if (trashFlight) {
            trashFlight->take(DiceCompound::instance->dices);
        }
        DiceCompound::instance->RespawnDice(drawn);
    }
}

void InGameGUI::OpenStore() {
    // Calling an empty std::function would throw; with no store wired, the press still turns the
    // trash button on.
    if (openStore) {
        openStore();
    }
    if (trashButton) {
        trashButton->interactable = true;
    }
}

void InGameGUI::OpenUIMask() {
    if (UIMask) {
        UIMask->setActive(true);
    }
    setButtonsInteractable(false);
}

void InGameGUI::CloseUIMask() {
    if (UIMask) {
        UIMask->setActive(false);
    }
    setButtonsInteractable(true);
}

void InGameGUI::setButtonsInteractable(bool value) {
    if (trashButton) {
        trashButton->interactable = value;
    }
    if (pauseButton) {
        pauseButton->interactable = value;
    }
}

// [SECTION] the display

void InGameGUI::update() {
    if (GameManager::instance) {
        // RefreshHanmmerPrice refreshes only the coins, so this is where the hammer's price
        // reaches its text.
        setNumber(hammerText, GameManager::instance->HammerPrice);
    }
}

void InGameGUI::RefreshCoins() {
    if (!ScoreHandler::instance) {
        return;
    }
    // With a counter the text is left to it; writing the figure here as well would skip the
    // counting.
    if (coinCounter) {
        coinCounter->countTo(ScoreHandler::instance->specialPoints, spendingOn_);
    } else {
        setNumber(coinsText, ScoreHandler::instance->specialPoints);
    }
}

void InGameGUI::ShowCoinsNow() {
    if (!ScoreHandler::instance) {
        return;
    }
    if (coinCounter) {
        coinCounter->showNow(ScoreHandler::instance->specialPoints);
    } else {
        setNumber(coinsText, ScoreHandler::instance->specialPoints);
    }
}

void InGameGUI::spendCoins(int amount, const engine::Ref<engine::Button>& tool) {
    // Set only while the coins are being removed: a RefreshCoins reached from that call hands the
    // button to the counter, while later refreshes hand it none. A null tool gives an empty
    // reference.
    spendingOn_ = tool ? engine::Ref<engine::GameObject>(tool->gameObject())
                       : engine::Ref<engine::GameObject>();
    ScoreHandler::instance->removeSpecialPoints(amount);
    spendingOn_ = {};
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
    RefreshCoins();
}

void InGameGUI::RefreshSkillCount() {
    // No manager counts as no bombs. A count of 3 shows "x3"; 0 hides the badge and f8Perfabs,
    // which a later count above 0 does not show again here.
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
    if (Merger::instance && Merger::instance->f8Perfabs) {
        Merger::instance->f8Perfabs->setActive(false);
    }
}

void InGameGUI::RefreshAll() {
    // Comes before RefreshTrashPrice, whose own RefreshCoins then asks for a figure that is
    // already shown.
    ShowCoinsNow();
    RefreshHighScore();
    RefreshScore();
    RefreshTrashPrice();
    RefreshSkillCount();
    // With nothing stored the best score is 0, and the keeper's figure is overwritten with what
    // was read.
    lastHighScore = engine::Engine::current().preferences().getInt("HIGHSCORE", 0);
    if (ScoreHandler::instance) {
        ScoreHandler::instance->highScore = lastHighScore;
    }
    // A daily game has no store: its coins are its own.
    if (storeButton) {
        storeButton->gameObject().setActive(!GameManager::instance ||
                                            !GameManager::instance->dailyDate());
    }
}

}  // namespace game
