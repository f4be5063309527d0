// Runs once when the program starts, before the first scene loads: brings the advertising object
// (the template "AdManager") into being and keeps it across scene changes.
#pragma once

namespace game::Boot {

void Execute();

}  // namespace game::Boot
