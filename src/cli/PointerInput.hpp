// Real pointer input for a headless game: presses, releases and moves handed to the engine's
// input one frame at a time, as a player's finger would make them. Knows nothing of the game.
#pragma once

#include <functional>

#include <glm/vec2.hpp>

namespace engine {
class Button;
class Input;
}  // namespace engine

namespace cli {

class FrameRunner;

class PointerInput {
  public:
    PointerInput(engine::Input& input, FrameRunner& frames) : input_(&input), frames_(&frames) {}

    // Presses at a screen pixel for one frame and releases there the next.
    void tapAt(glm::vec2 pixel);
    // Taps a button where the player sees it; a DriverError when it is not shown. Whatever lies
    // over it takes the press, as it would a finger's.
    void click(const engine::Button& button);
    // The same tap, for a scripted press: also a DriverError when another button (a screen laid
    // over this one) would take the press, so that a script never presses in vain unawares.
    void clickReachable(const engine::Button& button);
    // Presses at `grab`, drags so that what is dragged ends at `target`, and releases there.
    // What is dragged rises above the pointer as it leaves its start (by `lift` pixels once
    // fully lifted; `currentLift` tells the lift of the moment), so the pointer aims that far
    // below the target. The compound and the bomb are both dragged this way.
    void dragAndRelease(glm::vec2 grab, glm::vec2 target, float lift,
                        const std::function<float()>& currentLift);
    // The same drag, still held at its end: the pointer stays pressed where it stopped until
    // release().
    void dragAndHold(glm::vec2 grab, glm::vec2 target, float lift,
                     const std::function<float()>& currentLift);
    // Releases a held press where the pointer stands, for one frame.
    void release();
    // Presses at `from`, moves to `to` over several frames and releases there: a swipe.
    void swipe(glm::vec2 from, glm::vec2 to);

  private:
    engine::Input* input_;
    FrameRunner* frames_;
    glm::vec2 held_{0.0f};  // where a held drag stopped
};

}  // namespace cli
