#include "PointerInput.hpp"

#include <glm/vec3.hpp>

#include <engine/core/GameObject.hpp>
#include <engine/input/Input.hpp>
#include <engine/ui/Button.hpp>

#include "DriverError.hpp"
#include "FrameRunner.hpp"

namespace cli {

namespace {

constexpr int kDragFrames = 15;
constexpr int kSettleFrames = 8;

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

void PointerInput::dragAndRelease(glm::vec2 grab, glm::vec2 target, float lift,
                                  const std::function<float()>& currentLift) {
    input_->pushPointerButton(true, grab);
    frames_->frame();
    const glm::vec2 guess = target - glm::vec2(0.0f, lift);
    for (int i = 1; i <= kDragFrames; ++i) {
        input_->pushPointerMove(grab + (guess - grab) * (static_cast<float>(i) / kDragFrames));
        frames_->frame();
    }
    for (int i = 0; i < kSettleFrames; ++i) {
        frames_->frame();
    }
    const glm::vec2 final = target - glm::vec2(0.0f, currentLift());
    input_->pushPointerMove(final);
    frames_->frame();
    input_->pushPointerButton(false, final);
    frames_->frame();
}

}  // namespace cli
