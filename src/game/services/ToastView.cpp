/*
 * Presents the toast service's messages on one reused label. The presenter set in awake calls
 * show, which lays out the strip and resets the age; update then ages it, fades it and hides it.
 */
#include <algorithm>

#include <engine/app/Engine.hpp>
#include <engine/core/World.hpp>
#include <engine/platform/ToastService.hpp>
#include <game/services/ToastView.hpp>

namespace game {

namespace {

constexpr float kCapWidth = 60;
constexpr float kDimmerPixels = 4;  // the plain picture the middle strip stretches

}  // namespace

void ToastView::awake() {
    // The callback holds a reference it can test, so a message that comes after the view has gone
    // is dropped.
    engine::Engine::current().toasts().setPresenter(
        [self = engine::Ref<ToastView>(this)](std::string_view message) {
            if (self) {
                self->show(message);
            }
        });
}

void ToastView::onDestroy() {
    // At shutdown the service may already be gone.
    if (engine::ToastService::exists()) {
        engine::ToastService::current().setPresenter({});
    }
}

void ToastView::show(std::string_view message) {
    if (!label || !text) {
        return;
    }
    text->text = std::string(message);
    // Reset before measuring, because an earlier long message may have left the text shrunk.
    text->size = textSize;
    const float natural = text->width();
    if (natural > kMaxTextWidth) {
        // Text twice the limit is drawn at half size.
        text->size = textSize * kMaxTextWidth / natural;
    }
    const float width = std::min(natural, kMaxTextWidth);
    if (middle) {
        middle->transform().localScale = {width / kDimmerPixels, 120.0f / kDimmerPixels, 1.0f};
    }
    if (leftCap) {
        // At width 400 the cap's centre is at -230, so its 60 units end at -200, where the middle
        // begins.
        leftCap->transform().localPosition.x = -(width + kCapWidth) / 2;
    }
    if (rightCap) {
        rightCap->transform().localPosition.x = (width + kCapWidth) / 2;
    }
    if (group) {
        group->alpha = 1.0f;
    }
    age_ = 0;
    label->setActive(true);
}

void ToastView::update() {
    if (!label || !label->activeSelf()) {
        return;
    }
    age_ += engine::World::current().time.deltaTime;
    // Zero or below while the toast is still fully shown.
    const double fading = age_ - kShownSeconds;
    if (fading >= kFadeSeconds) {
        label->setActive(false);
        return;
    }
    if (group) {
        group->alpha = fading <= 0 ? 1.0f : static_cast<float>(1.0 - fading / kFadeSeconds);
    }
}

std::string ToastView::shown() const {
    return label && label->activeSelf() && text ? std::string(text->text) : std::string();
}

}  // namespace game
