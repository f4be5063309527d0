/*
 * Wraps a HeadlessFrames: attach and frame pass each call on to it first, and the log is then
 * written from the input state the engine holds once that frame has run. attach has to come before
 * the first frame, because it writes the screen line that heads the log. The frame count advances
 * once a frame and numbers the events and captures alike.
 */
#include "InputLogFrames.hpp"

#include <engine/app/Engine.hpp>
#include <engine/input/Input.hpp>
#include <engine/render/RenderSystem.hpp>

#include "DriverError.hpp"
#include "KeyNames.hpp"

namespace cli {

InputLogFrames::InputLogFrames(std::optional<ScreenSize> screen, const std::filesystem::path& file)
    : headless_(screen), file_(file), log_(file) {
    if (!log_) {
        throw StartError("the input log " + file.string() + " cannot be written");
    }
}

void InputLogFrames::attach(engine::Engine& engine) {
    headless_.attach(engine);
    log_ << "screen " << engine.renderer().screenWidth() << " " << engine.renderer().screenHeight()
         << "\n";
}

void InputLogFrames::frame(engine::Engine& engine) {
    headless_.frame(engine);
    ++frame_;
    const engine::Input& input = engine.input();
    const glm::vec2 at = input.pointerPosition();
    // At most one pointer line a frame: a press or release wins over a move, and its position
    // carries any movement made in the same frame.
    const char* pointer = input.pointerDown() ? "down"
                          : input.pointerUp() ? "up"
                          : at != pointer_    ? "move"
                                              : nullptr;
    if (pointer) {
        log_ << frame_ << " " << pointer << " " << at.x << " " << at.y << "\n";
        pointer_ = at;
    }
    for (int key = 0; key < static_cast<int>(engine::Key::Count); ++key) {
        if (input.keyDown(static_cast<engine::Key>(key))) {
            log_ << frame_ << " key " << nameOfKey(static_cast<engine::Key>(key)) << "\n";
        }
    }
    if (input.backPressed()) {
        log_ << frame_ << " back\n";
    }
    // Flushing each frame makes a failed write stop the run at that frame.
    if (!log_.flush()) {
        throw DriverError("the input log " + file_.string() + " cannot be written");
    }
}

void InputLogFrames::capture(engine::Engine&, const std::filesystem::path& file) {
    log_ << frame_ << " capture " << file.string() << "\n";
}

}  // namespace cli
