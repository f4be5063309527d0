// A player's use of the platform services: the game-over popup's share button and the keys of
// the developer aids. Each acts through the real button or key and runs the game until it is at
// rest again; a share button that is not on screen is a DriverError saying so.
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
    // Presses `key` for one frame.
    void key(engine::Key key);

  private:
    FrameRunner* frames_;
    PointerInput* pointer_;
    engine::Input* input_;
};

}  // namespace cli
