// The range of values a new die may take, and the top value of the game. The range starts at
// 1..2 and widens by one step whenever a merge makes a value above its upper end, up to 7.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>

namespace game {

class DicePointHandler : public engine::ComponentOf<DicePointHandler> {
  public:
    static inline engine::Instance<DicePointHandler> instance;

    // Scene settings.
    int minumDiceScore = 1;
    bool debugmode = true;  // at creation: new dice take 6 and 7 until the first reset

    int DiceScore = 0;  // set to StartDiceScore at creation
    int StartDiceScore = 2;
    int MaximumDiceScore = 7;
    int tempLastDiceScore = 0;

    void awake() override;

    void ResetDiceScore();
    void CheckIfScoreCanBeIncreased(int value);
    void IncreaseMaximumDiceScore();
    int GetMaxDiceScore() const { return MaximumDiceScore; }
    int GetTempLastDiceScore() const { return tempLastDiceScore; }
    void SetTempLastDiceScore(int value) { tempLastDiceScore = value; }
};

}  // namespace game
