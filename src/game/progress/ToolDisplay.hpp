// Small steps the tools share: whether the board is at rest for a tool, the bomb place's second
// child (hidden while hammer mode is on), and the sorting order of a die's face.
#pragma once

#include <engine/core/GameObject.hpp>

namespace game::ToolDisplay {

// No drop, cascade, turn or flight of the compound is under way.
bool boardAtRest();
// Shows or hides the second child of the scene object named "Skill", when there is one.
void setSkillChildShown(bool shown);
// Draws the die above (3) or with (1) the board.
void setDieSortingOrder(engine::GameObject& die, int order);

}  // namespace game::ToolDisplay
