// Pointer and key state as components read it during a frame, fed by a host (the window's real
// events) or by a script (scripted events). Events queue up between frames and are folded into
// the frame's state when the frame reads input.
#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// The developer keys and the keys the game plays with.
enum class Key { A, B, C, D, O, P, R, S, Escape, Space, Left, Right, Up, Down, Enter, Count };

class Input {
  public:
    // --- fed by hosts and scripts (screen pixels, origin bottom-left, y up) ---
    void pushPointerMove(glm::vec2 pixel);
    void pushPointerButton(bool pressed, glm::vec2 pixel);
    void pushKey(Key key);
    // The program's window or page lost (false) or regained (true) the player's attention: a
    // browser tab hidden, a desktop window switched away from.
    void pushFocus(bool focused);
    // The platform asks to go back (a phone's back gesture or button, the browser's Back while
    // the game keeps a history entry for it). Not a key: Escape is one, with its own meaning.
    void pushBack();

    // Folds the queued events into this frame's state; called once per frame by the loop.
    void beginFrame();

    // --- read by components ---
    glm::vec2 pointerPosition() const { return position_; }
    bool pointerDown() const { return down_; }  // pressed this frame
    bool pointerHeld() const { return held_; }
    bool pointerUp() const { return up_; }  // released this frame
    bool keyDown(Key key) const { return keys_[static_cast<int>(key)]; }
    bool hasFocus() const { return focused_; }
    bool focusLost() const { return focusLost_; }  // lost this frame
    bool backPressed() const { return back_; }     // asked this frame

  private:
    struct Event {
        enum class Kind { Move, Press, Release, Key, Focus, Blur, Back } kind;
        glm::vec2 pixel{};
        Key key = Key::Count;
    };
    std::vector<Event> queue_;
    std::vector<Event> folding_;
    glm::vec2 position_{};
    bool down_ = false;
    bool held_ = false;
    bool up_ = false;
    std::array<bool, static_cast<int>(Key::Count)> keys_{};
    bool focused_ = true;
    bool focusLost_ = false;
    bool back_ = false;
};

}  // namespace engine
