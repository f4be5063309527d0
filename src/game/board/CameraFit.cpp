/*
 * Turns a pixel size into a height-to-width ratio and halves the visible height it calls for. A
 * zero pixel size counts as 1, which avoids dividing by zero.
 */
#include <algorithm>

#include <game/board/CameraFit.hpp>

namespace game::CameraFit {

namespace {

float heightPerWidth(int pixelWidth, int pixelHeight) {
    return static_cast<float>(std::max(pixelHeight, 1)) /
           static_cast<float>(std::max(pixelWidth, 1));
}

}  // namespace

float fitWidth(float width, int pixelWidth, int pixelHeight) {
    // Width 10 gives 10 at 1000 x 2000 pixels and 5 at 2000 x 1000.
    return 0.5f * std::max(width * heightPerWidth(pixelWidth, pixelHeight), width);
}

float showWhole(glm::vec2 area, int pixelWidth, int pixelHeight) {
    return 0.5f * std::max(area.y, area.x * heightPerWidth(pixelWidth, pixelHeight));
}

}  // namespace game::CameraFit
