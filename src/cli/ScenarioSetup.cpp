/*
 * Puts a chosen position into the running game by changing the game's own objects, then has the
 * rules read the result. The board and the waiting compound are replaced only after the frames
 * have run to idle. The resync comes last in each set-up, because the rules would otherwise go on
 * from the state before the change.
 */
#include "ScenarioSetup.hpp"

#include <algorithm>

#include <engine/core/Scene.hpp>
#include <game/board/GameManager.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/compound/DiceCompoundSpawner.hpp>
#include <game/dice/DicePointHandler.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/tools/InGameGUI.hpp>
#include <rules/Board.hpp>

#include "DriverError.hpp"
#include "FrameRunner.hpp"
#include "GameView.hpp"

namespace cli {

namespace {

game::DiceCompoundSpawner& spawner() {
    return required(game::DiceCompoundSpawner::instance, "the game has no compound spawner");
}

// Removes a die at once, so that no lookup of the next frame still finds it.
void removeNow(game::Dice& die) {
    die.gameObject().scene().destroyImmediate(die.gameObject());
}

// A set-up changes the game without an action: the rules take it as it now stands.
void resyncRules() {
    if (game::GameManager::instance) {
        game::GameManager::instance->resync();
    }
}

}  // namespace

void ScenarioSetup::setBoard(const BoardValues& values) {
    frames_->runUntilIdle();
    game::DicePointHandler& range =
        required(game::DicePointHandler::instance, "the game has no value range");
    int highest = 0;
    for (int row = 0; row < rules::kBoardSize; ++row) {
        for (int column = 0; column < rules::kBoardSize; ++column) {
            const int value =
                values[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // Called for empty tiles too, with value 0, so that a die left from the earlier
            // position does not stay.
            if (!spawner().PlaceOnTile(boardTile(column, row), value)) {
                throw DriverError("the die template is missing");
            }
            highest = std::max(highest, value);
        }
    }
    // The top of the range never goes below 2: an empty board gives 2, and a board whose highest
    // die is 5 gives 5.
    range.DiceScore = std::max(2, highest);
    resyncRules();
}

void ScenarioSetup::setNext(const std::vector<int>& values) {
    if (values.empty() || values.size() > 2) {
        throw DriverError("a compound holds one die or two");
    }
    frames_->runUntilIdle();
    game::DiceCompound& holder = compound();
    game::DiceCompoundSpawner& maker = spawner();
    for (const engine::Ref<game::Dice>& die : holder.dices) {
        // Only dice still attached to the compound are removed; one whose parent has changed no
        // longer belongs to it and is left alone.
        if (die && die->transform().parent() == &holder.transform()) {
            removeNow(*die);
        }
    }
    holder.dices.clear();
    maker.SpawnDices(values);
    // Reads the dice back and compares values and order, so a spawn that went wrong fails here and
    // not in a later drop.
    if (waitingDice() != values) {
        throw DriverError("the compound could not be replaced");
    }
    resyncRules();
}

void ScenarioSetup::setCoins(int coins) {
    game::ScoreHandler& score = required(game::ScoreHandler::instance, "the game keeps no score");
    score.specialPoints = coins;
    // The new amount must be set before this call, and the display is refreshed after it if there
    // is one.
    score.AccountData();
    if (game::InGameGUI::instance) {
        game::InGameGUI::instance->ShowCoinsNow();
    }
    resyncRules();
}

}  // namespace cli
