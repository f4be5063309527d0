/*
 * Keeps the upper end of the range for new dice, raised when a larger value turns up and put back
 * on a reset.
 */
#include <algorithm>

#include <game/dice/DicePointHandler.hpp>

namespace game {

void DicePointHandler::awake() {
    instance.claim(this);
    DiceScore = StartDiceScore;
    if (debugmode) {
        minumDiceScore = 6;
        DiceScore = MaximumDiceScore;
    }
}

void DicePointHandler::ResetDiceScore() {
    DiceScore = StartDiceScore;
    tempLastDiceScore = 0;
}

void DicePointHandler::CheckIfScoreCanBeIncreased(int value) {
    if (DiceScore < value) {
        // One step, however large the value: with bounds 1 and 7, an end of 2 and a value of 5
        // give 3.
        IncreaseMaximumDiceScore();
    }
}

void DicePointHandler::IncreaseMaximumDiceScore() {
    DiceScore = std::clamp(DiceScore + 1, minumDiceScore, MaximumDiceScore);
}

}  // namespace game
