/*
 * Fades and moves one canvas group for the popups built on it, both over the same half second.
 * slideIn records the height that slideOut returns to, so it has to come first. Only the move is
 * kept in slide_, and its end counts as the end of the whole animation.
 */
#include <engine/core/GameObject.hpp>
#include <game/shared/Popup.hpp>

namespace game {

void Popup::fadeTo(float alpha) {
    engine::CanvasGroup& group = *PopupObj;
    engine::TweenManager::current().custom(
        group, kSlideSeconds,
        [ref = engine::Ref<engine::CanvasGroup>(group), from = group.alpha, alpha](float t) {
            ref->alpha = from + (alpha - from) * t;
        });
}

void Popup::slideIn() {
    if (!PopupObj) {
        return;
    }
    fadeTo(1.0f);
    engine::GameObject& moving = PopupObj->gameObject();
    startedPos = moving.transform().localPosition.y;
    slide_ = engine::Tweens::moveLocal(moving, 1, 0.0f, kSlideSeconds);
}

void Popup::slideOut(std::function<void()> done) {
    if (!PopupObj) {
        // With no group there is nothing to wait for, but the caller's next step still has to run.
        if (done) {
            done();
        }
        return;
    }
    fadeTo(0.0f);
    slide_ = engine::Tweens::moveLocal(PopupObj->gameObject(), 1, startedPos, kSlideSeconds);
    slide_.onComplete(std::move(done));
}

}  // namespace game
