// The pictures of the house ads: the banner strip, the ring that empties as the rewarded card
// counts down, and the arrow of the interstitial's tip. All drawn white, to tint.
#pragma once

#include <game/art/Canvas.hpp>

namespace game::art {

inline constexpr glm::vec2 kAdStripDesign{520, 60};
inline constexpr glm::vec2 kCountdownRingDesign{256, 256};
inline constexpr glm::vec2 kTipArrowDesign{128, 128};

// A rounded strip with a soft shadow (1040 : 120).
Canvas drawAdStrip(float scale);
// A thick ring (a square picture) for a radial fill.
Canvas drawCountdownRing(float scale);
// A right-pointing arrow (a square picture).
Canvas drawTipArrow(float scale);

}  // namespace game::art
