/*
 * Converts points and lengths between screen pixels and the world under a stored view, and carries
 * them to the present camera by way of the world.
 */
#include <engine/core/GameObject.hpp>
#include <engine/render/Camera.hpp>
#include <game/board/ScreenView.hpp>

namespace game {

ScreenView ScreenView::of(const engine::Camera& camera) {
    return {camera.transform().position(), camera.orthographicSize, camera.pixelWidth(),
            camera.pixelHeight()};
}

// The orthographic size is half the visible height: 1000 pixels at size 2.5 give 1000 / 5 = 200
// pixels per unit.
float ScreenView::pixelsPerUnit() const {
    return static_cast<float>(pixelHeight) / (2.0f * orthographicSize);
}

glm::vec3 ScreenView::toWorld(const glm::vec3& pixel) const {
    const float unitsPerPixel = 1.0f / pixelsPerUnit();
    return {centre.x + (pixel.x - 0.5f * static_cast<float>(pixelWidth)) * unitsPerPixel,
            centre.y + (pixel.y - 0.5f * static_cast<float>(pixelHeight)) * unitsPerPixel,
            centre.z + pixel.z};
}

glm::vec3 ScreenView::toScreen(const glm::vec3& world) const {
    const float perUnit = pixelsPerUnit();
    return {(world.x - centre.x) * perUnit + 0.5f * static_cast<float>(pixelWidth),
            (world.y - centre.y) * perUnit + 0.5f * static_cast<float>(pixelHeight),
            world.z - centre.z};
}

glm::vec3 ScreenView::carry(const glm::vec3& pixel, const engine::Camera& now) const {
    return now.worldToScreenPoint(toWorld(pixel));
}

// A length has no place, so only the scale counts: 100 pixels at 200 per unit become 50 at 100 per
// unit.
float ScreenView::carry(float pixels, const engine::Camera& now) const {
    return pixels * of(now).pixelsPerUnit() / pixelsPerUnit();
}

}  // namespace game
