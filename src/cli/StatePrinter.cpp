/*
 * Writes the board, state and sound lines from the game's shared instances. Sounds arrive through
 * a callback that listen() installs and pile up in sounds_ until a print writes and clears them,
 * so listen() has to come before the sounds that should be reported.
 */
#include "StatePrinter.hpp"

#include <sstream>

#include <game/board/GameManager.hpp>
#include <game/dice/DicePointHandler.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/shared/SoundManager.hpp>
#include <rules/Board.hpp>

#include "DriverError.hpp"
#include "GameView.hpp"

namespace cli {

void StatePrinter::listen() {
    if (game::SoundManager::Instance) {
        // The callback holds this printer's address, so the printer must stay in place for as long
        // as sounds can play.
        game::SoundManager::Instance->onPlayed = [this](int number) { sounds_.push_back(number); };
    }
}

std::string StatePrinter::print() {
    const game::ScoreHandler* score = game::ScoreHandler::instance.get();
    const game::GameManager* manager = game::GameManager::instance.get();
    const game::DicePointHandler* range = game::DicePointHandler::instance.get();
    // Checked before anything is written, so a failed print leaves the recorded sounds for a later
    // one.
    if (!score || !manager || !range) {
        throw DriverError("the game scene is not running");
    }
    std::ostringstream out;
    writeBoard(out, [](int column, int row) { return boardTile(column, row).tileValue; });
    std::string next;
    for (int value : waitingDice()) {
        // Waiting dice 1 and 2 give "1,2"; no dice leave the text empty, which prints as a dash.
        next += (next.empty() ? "" : ",") + std::to_string(value);
    }
    out << "state score=" << score->score << " merges=" << score->secondaryScore
        << " best=" << score->highScore << " coins=" << score->specialPoints
        << " bombs=" << manager->skillCount << " range=" << range->minumDiceScore << ".."
        << range->DiceScore << " next=" << (next.empty() ? "-" : next)
        << " hammer=" << manager->HammerPrice << " trash=" << manager->trashPrice
        << " over=" << (gameOverShown() ? "yes" : "no") << '\n';
    out << "sfx";
    for (int number : sounds_) {
        out << ' ' << number;
    }
    out << '\n';
    sounds_.clear();
    return out.str();
}

}  // namespace cli
