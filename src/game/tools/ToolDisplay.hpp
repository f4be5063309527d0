// Small steps the tools share: whether a drop keeps the tools off the board, and the bomb place's
// second child (hidden while hammer mode is on).
#pragma once

namespace game::ToolDisplay {

// A drop and its cascade are under way: the cascade still reads the dropped tiles and the
// compound still lists the dropped dice, so the tools are refused meanwhile. A turn or a flight
// back of the compound does not count: the tools work then.
bool dropUnderWay();
// Shows or hides the second child of the scene object named "Skill", when there is one.
void setSkillChildShown(bool shown);

}  // namespace game::ToolDisplay
