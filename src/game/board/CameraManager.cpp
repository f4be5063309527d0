#include <glm/geometric.hpp>

#include <engine/core/GameObject.hpp>
#include <game/board/CameraFit.hpp>
#include <game/board/CameraManager.hpp>

namespace game {

void CameraManager::awake() {
    originalPosition = transform().position();
    instance.claim(this);
}

engine::Camera* CameraManager::camera() {
    return gameObject().getComponent<engine::Camera>();
}

void CameraManager::update() {
    engine::Camera* view = camera();
    if (!view || !fittedArea_ ||
        (view->pixelWidth() == lastView_.pixelWidth &&
         view->pixelHeight() == lastView_.pixelHeight)) {
        return;
    }
    view->orthographicSize =
        CameraFit::showWhole(*fittedArea_, view->pixelWidth(), view->pixelHeight());
    const ScreenView before = lastView_;
    lastView_ = ScreenView::of(*view);
    for (const std::function<void(const ScreenView&)>& refit : refitKeepers) {
        refit(before);
    }
}

void CameraManager::lateUpdate() {
    if (const engine::Camera* view = camera()) {
        lastView_ = ScreenView::of(*view);
        if (!fittedArea_) {
            const float height = 2.0f * view->orthographicSize;
            fittedArea_ = glm::vec2(height * view->aspect(), height);
        }
    }
}

bool CameraManager::mainCameraAtRest() {
    const engine::Camera* main = engine::Camera::main();
    if (!main || !instance) {
        return false;
    }
    const glm::vec3 d = main->transform().position() - instance->originalPosition;
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace game
