#include <algorithm>

#include <glm/common.hpp>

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

Placement showWholeInside(glm::vec2 area, glm::vec2 screen, const engine::Screen::PixelRect& part) {
    const glm::vec2 room = glm::max(part.size(), glm::vec2(1.0f));
    const glm::vec2 shown = glm::max(area, glm::vec2(1e-3f));
    const float pixelsPerUnit = std::min(room.x / shown.x, room.y / shown.y);
    // The area's centre is drawn at the part's centre: the camera's, at the screen's, is off it
    // by the difference.
    return {0.5f * std::max(screen.y, 1.0f) / pixelsPerUnit,
            (0.5f * screen - part.centre()) / pixelsPerUnit};
}

}  // namespace game::CameraFit
