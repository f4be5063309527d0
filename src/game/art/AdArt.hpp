// The pictures of the house ads: the banner strip, the ring that empties as the rewarded card
// counts down, and the arrow of the interstitial's tip. All drawn white, to tint.
#pragma once

#include <game/art/Canvas.hpp>

namespace game::art {

// A rounded strip with a soft shadow (1040 : 120).
Canvas drawAdStrip();
// A thick ring (a square picture) for a radial fill.
Canvas drawCountdownRing();
// A right-pointing arrow (a square picture).
Canvas drawTipArrow();

}  // namespace game::art
