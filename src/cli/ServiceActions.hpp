// A player's use of the platform services: the game-over popup's share button, the keys of the
// developer aids and the platform's back gesture. Each acts through the real button, key or
// gesture and runs the game until it is at rest again; a share button that is not on screen is a
// DriverError saying so.
#pragma once

#include <engine/input/Input.hpp>

namespace cli {

class FrameRunner;
class PointerInput;

class ServiceActions {
  public:
    ServiceActions(FrameRunner& frames, PointerInput& pointer, engine::Input& input)
        : frames_(&frames), pointer_(&pointer), input_(&input) {}

    // Presses the game-over popup's (first) share button.
    void share();
    // Presses the game-over popup's daily button.
    void daily();
    // Presses `key` for one frame.
    void key(engine::Key key);
    // Asks to go back for one frame, as a phone's back gesture does.
    void back();

  private:
    FrameRunner* frames_;
    PointerInput* pointer_;
    engine::Input* input_;
};

}  // namespace cli
