// Small steps the tools share: whether a drop keeps the tools off the board, the bomb place's
// second child (hidden while hammer mode is on), and the sorting order of a die's face.
#pragma once

#include <engine/core/GameObject.hpp>

namespace game::ToolDisplay {

// A drop and its cascade are under way: the cascade still reads the dropped tiles and the
// compound still lists the dropped dice, so the tools are refused meanwhile. A turn or a flight
// back of the compound does not count: the tools work then.
bool dropUnderWay();
// Shows or hides the second child of the scene object named "Skill", when there is one.
void setSkillChildShown(bool shown);
// The sorting orders of a die's face: on the board; waiting or dragged, above the board's dice
// (and under the hammer's dimming, which has the same order but lies nearer); lifted above that
// dimming by a tool.
inline constexpr int kPlacedDieOrder = 1;
inline constexpr int kWaitingDieOrder = 2;
inline constexpr int kLiftedDieOrder = 3;
void setDieSortingOrder(engine::GameObject& die, int order);

}  // namespace game::ToolDisplay
