/*
 * Maps a rectangle of the world, centred on the camera's object, to the screen and back. A camera
 * is in Registry<Camera> from construction to destruction, and mainIn() searches there. The point
 * conversions and viewProjection() share one scale, orthographicSize against the pixel height,
 * while the visible width follows from the aspect.
 */
#include <glm/gtc/matrix_transform.hpp>

#include <engine/core/GameObject.hpp>
#include <engine/core/Registry.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/Screen.hpp>

namespace engine {

Camera::Camera() {
    Registry<Camera>::add(this);
}
Camera::Camera(const Camera& other)
    : ComponentOf<Camera>(other),
      orthographicSize(other.orthographicSize),
      backgroundColor(other.backgroundColor) {
    // A copy is a camera of its own, so it has to be listed too.
    Registry<Camera>::add(this);
}
Camera::~Camera() {
    Registry<Camera>::remove(this);
}

Camera* Camera::main() {
    return mainIn(Context::active());
}

Camera* Camera::mainIn(const Context* context) {
    for (Camera* camera : Registry<Camera>::in(context)) {
        if (camera->isActiveAndEnabled() && camera->gameObject().tag == "MainCamera") {
            return camera;
        }
    }
    return nullptr;
}

int Camera::pixelWidth() const {
    return Screen::width(context());
}
int Camera::pixelHeight() const {
    return Screen::height(context());
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& pixel) const {
    const glm::vec3 centre = transform().position();
    // With an orthographicSize of 5 and 1000 rows a pixel spans 2 * 5 / 1000 = 0.01 units, so a
    // pixel 100 columns right of the middle lies 1 unit right of the centre.
    const float unitsPerPixel = 2.0f * orthographicSize / static_cast<float>(pixelHeight());
    return {centre.x + (pixel.x - 0.5f * static_cast<float>(pixelWidth())) * unitsPerPixel,
            centre.y + (pixel.y - 0.5f * static_cast<float>(pixelHeight())) * unitsPerPixel,
            centre.z + pixel.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 centre = transform().position();
    const float pixelsPerUnit = static_cast<float>(pixelHeight()) / (2.0f * orthographicSize);
    return {(world.x - centre.x) * pixelsPerUnit + 0.5f * static_cast<float>(pixelWidth()),
            (world.y - centre.y) * pixelsPerUnit + 0.5f * static_cast<float>(pixelHeight()),
            world.z - centre.z};
}

glm::mat4 Camera::viewProjection() const {
    const glm::vec3 centre = transform().position();
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    // Without near and far arguments glm only negates z, so the camera's own z plays no part.
    return glm::ortho(centre.x - halfWidth, centre.x + halfWidth, centre.y - halfHeight,
                      centre.y + halfHeight);
}

}  // namespace engine
