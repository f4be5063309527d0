/*
 * Each gesture queues one pointer event, runs a frame so that the game reacts to it, and then
 * queues the next. Button positions are taken directly as screen pixels. A drag is split into
 * dragAndHold and release, which share held_, the place where the pointer stopped; dragAndRelease
 * simply runs both.
 */
#include "PointerInput.hpp"

#include <glm/vec3.hpp>

#include <engine/core/GameObject.hpp>
#include <engine/input/Input.hpp>
#include <engine/ui/Button.hpp>

#include "DriverError.hpp"
#include "FrameRunner.hpp"

namespace cli {

namespace {

// A held drag takes 25 frames: the press, 15 moves, 8 to settle and the final correction. The
// release adds one more.
constexpr int kDragFrames = 15;
constexpr int kSettleFrames = 8;
constexpr int kSwipeFrames = 12;

// The object a covering button belongs to, named as the player sees it: its topmost parent
// below the canvas (the screen it is part of).
const engine::GameObject& screenOf(const engine::Button& button) {
    const engine::Transform* at = &button.transform();
    // Stops one level below the root: for canvas, popup, panel, button it gives the popup. A
    // button directly under the root gives itself.
    while (at->parent() && at->parent()->parent()) {
        at = at->parent();
    }
    return at->gameObject();
}

}  // namespace

void PointerInput::tapAt(glm::vec2 pixel) {
    input_->pushPointerButton(true, pixel);
    frames_->frame();
    input_->pushPointerButton(false, pixel);
    frames_->frame();
}

void PointerInput::click(const engine::Button& button) {
    if (!button.gameObject().activeInHierarchy()) {
        throw DriverError("the button '" + button.gameObject().name + "' is not shown");
    }
    const glm::vec3 at = button.transform().position();
    tapAt({at.x, at.y});
}

void PointerInput::clickReachable(const engine::Button& button) {
    // A hidden button skips the cover test, so that click reports it as not shown. When topmostAt
    // finds no button at all, the press goes ahead too.
    if (button.gameObject().activeInHierarchy()) {
        const glm::vec3 at = button.transform().position();
        const engine::Button* topmost = engine::Button::topmostAt({at.x, at.y});
        if (topmost && topmost != &button) {
            throw DriverError("the button '" + button.gameObject().name + "' is covered by '" +
                              screenOf(*topmost).name + "'");
        }
    }
    click(button);
}

void PointerInput::swipe(glm::vec2 from, glm::vec2 to) {
    input_->pushPointerButton(true, from);
    frames_->frame();
    for (int i = 1; i <= kSwipeFrames; ++i) {
        // The cast keeps the division from being an integer one, which would hold the pointer at
        // `from` until the last step.
        input_->pushPointerMove(from + (to - from) * (static_cast<float>(i) / kSwipeFrames));
        frames_->frame();
    }
    input_->pushPointerButton(false, to);
    frames_->frame();
}

void PointerInput::dragAndRelease(glm::vec2 grab, glm::vec2 target, float lift,
                                  const std::function<float()>& currentLift) {
    dragAndHold(grab, target, lift, currentLift);
    release();
}

void PointerInput::dragAndHold(glm::vec2 grab, glm::vec2 target, float lift,
                               const std::function<float()>& currentLift) {
    input_->pushPointerButton(true, grab);
    frames_->frame();
    // A first aim that assumes the full lift. For a target at y 900 and a lift of 120 the pointer
    // heads for 780.
    const glm::vec2 guess = target - glm::vec2(0.0f, lift);
    for (int i = 1; i <= kDragFrames; ++i) {
        input_->pushPointerMove(grab + (guess - grab) * (static_cast<float>(i) / kDragFrames));
        frames_->frame();
    }
    for (int i = 0; i < kSettleFrames; ++i) {
        frames_->frame();
    }
    // Aims again with the lift measured after settling: if it came to 110 in that example, the
    // pointer moves to 790, which puts what is dragged at 900.
    held_ = target - glm::vec2(0.0f, currentLift());
    input_->pushPointerMove(held_);
    frames_->frame();
}

void PointerInput::release() {
    // Released at the stored position, so letting go does not itself move the pointer.
    input_->pushPointerButton(false, held_);
    frames_->frame();
}

}  // namespace cli
