// What a wide screen shows (a desktop window of 16:9 or wider, a phone held sideways): the board
// as large as the screen's height allows on the left, and beside it, on the right, the display,
// the waiting compound and the tools. That arrangement is designed on a reference rectangle of
// kReference pixels at kUnitPixels to the world unit: the camera shows the world area kArea
// around kCentre whole, and the display's canvas lays its part out on the same rectangle, so
// that the world and the display agree however the screen scales them. A screen less than
// kAspect times as wide as it is tall keeps the portrait arrangement (the 1080 x 1920 reference),
// which shows the board larger there.
#pragma once

#include <glm/vec2.hpp>

namespace game::WideFraming {

inline constexpr float kAspect = 1.25f;
inline constexpr glm::vec2 kReference{2180.0f, 1080.0f};
inline constexpr float kUnitPixels = 200.0f;
// kReference in world units: the board's 4.5 units and 0.45 above and below it make the height.
inline constexpr glm::vec2 kArea{10.9f, 5.4f};
// The world point at the reference's centre: the board, centred on the world's origin, stands
// 550 reference pixels left of it.
inline constexpr glm::vec2 kCentre{2.75f, 0.0f};

// Whether a screen of that size gets the wide arrangement.
bool isWide(int pixelWidth, int pixelHeight);

// A point of the reference rectangle (pixels from its centre, y up) in the world.
glm::vec2 toWorld(glm::vec2 reference);

}  // namespace game::WideFraming
