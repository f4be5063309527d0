/*
 * Fits the camera to the screen and keeps its resting position current. awake takes the first
 * position as the fallback centre; the first lateUpdate takes the area shown by then as the
 * baseline, and until it has run update changes nothing. From then on update compares the
 * conditions of the last fit with the present ones and, on a difference, moves the camera and
 * hands the previous view to the keepers.
 */
#include <glm/geometric.hpp>

#include <engine/core/GameObject.hpp>
#include <game/board/CameraFit.hpp>
#include <game/board/CameraManager.hpp>

namespace game {

namespace {

// The portrait reference layout's height for its width (1920 / 1080).
constexpr float kPortraitHeightPerWidth = 16.0f / 9.0f;

}  // namespace

void CameraManager::awake() {
    originalPosition = transform().position();
    firstPosition_ = originalPosition;
    instance.claim(this);
}

engine::Camera* CameraManager::camera() {
    return gameObject().getComponent<engine::Camera>();
}

CameraManager::Framing CameraManager::portraitFraming() const {
    glm::vec2 area = fittedArea_.value_or(glm::vec2(1.0f));
    // An area wider than tall becomes a portrait one whose width is the old height: 16 by 9 turns
    // into 9 by 16.
    if (area.x > area.y) {
        area = {area.y, area.y * kPortraitHeightPerWidth};
    }
    return {area, glm::vec2(firstPosition_)};
}

CameraManager::Framing CameraManager::framing() const {
    return framing_.value_or(portraitFraming());
}

void CameraManager::update() {
    engine::Camera* view = camera();
    if (!view || !fittedArea_) {
        return;
    }
    const Fitted now{view->pixelWidth(), view->pixelHeight(), engine::Screen::safeArea(context()),
                     framing()};
    if (fitted_ == now) {
        return;
    }
    fitted_ = now;
    const glm::vec2 screen{static_cast<float>(now.pixelWidth), static_cast<float>(now.pixelHeight)};
    const CameraFit::Placement placement =
        CameraFit::showWholeInside(now.framing.area, screen, now.safeArea);
    view->orthographicSize = placement.orthographicSize;
    const glm::vec2 at = now.framing.centre + placement.shift;
    originalPosition = {at.x, at.y, firstPosition_.z};
    view->transform().setPosition(originalPosition);
    // Copied before the overwrite, because the keepers need the view their stored pixels were
    // measured in.
    const ScreenView before = lastView_;
    lastView_ = ScreenView::of(*view);
    for (const std::function<void(const ScreenView&)>& refit : refitKeepers) {
        refit(before);
    }
}

void CameraManager::lateUpdate() {
    const engine::Camera* view = camera();
    if (!view) {
        return;
    }
    lastView_ = ScreenView::of(*view);
    if (!fittedArea_) {
        // The scene's start fitted the whole screen: that fit stands until something changes.
        const float height = 2.0f * view->orthographicSize;
        fittedArea_ = glm::vec2(height * view->aspect(), height);
        const glm::vec2 screen{static_cast<float>(view->pixelWidth()),
                               static_cast<float>(view->pixelHeight())};
        // Recorded with the whole screen as the safe area: if the real one is smaller, the next
        // update finds a difference and refits.
        fitted_ = Fitted{view->pixelWidth(),
                         view->pixelHeight(),
                         {{0.0f, 0.0f}, screen},
                         {*fittedArea_, glm::vec2(view->transform().position())}};
    }
}

bool CameraManager::mainCameraAtRest() {
    const engine::Camera* main = engine::Camera::main();
    if (!main || !instance) {
        return false;
    }
    const glm::vec3 d = main->transform().position() - instance->originalPosition;
    // Compares the squared distance, so the tolerance is 1e-5 world units.
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace game
