/*
 * Chooses the wide arrangement by aspect and maps reference pixels to the world.
 */
#include <game/board/WideFraming.hpp>

namespace game::WideFraming {

// At 1000 pixels high, 1250 wide is enough.
bool isWide(int pixelWidth, int pixelHeight) {
    return pixelHeight > 0 &&
           static_cast<float>(pixelWidth) >= kAspect * static_cast<float>(pixelHeight);
}

glm::vec2 toWorld(glm::vec2 reference) {
    return kCentre + reference / kUnitPixels;
}

}  // namespace game::WideFraming
