// Short vibrations for two moments of play, a merge and a refused drop, on a device with a motor
// (the host bridge's vibrate). They go with the sound effects and are silenced as those are: by
// the effects switch (the sound manager's) or by the master switch (the global volume at 0).
#pragma once

namespace game::Haptics {

// A light tick for each merge of a cascade. Its merges come a slide apart, a tenth of a second
// or more, so each is felt on its own and a long cascade never becomes one long buzz.
inline constexpr int kMergeMilliseconds = 20;
// A firmer bump for a drop the board refuses, told apart from a merge by the hand alone.
inline constexpr int kRefusedDropMilliseconds = 40;

void merge();
void refusedDrop();

}  // namespace game::Haptics
