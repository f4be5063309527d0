// Sorts a window system's focus reports into the focus changes that the player made, for a
// desktop host to push into the input. The window system also reports changes that no player
// made, and the game must not pause on them:
// - everything before the window has shown its first frame: a window being created is given the
//   focus, and on an X server without a window manager, with the pointer inside it, it is sent a
//   loss and a gain as it takes the focus from the pointer;
// - a loss while the window has not held the focus since it was shown (without a window manager
//   a window may never be given the focus), so such a window never pauses on its own;
// - a loss that a gain undoes within the same batch of reports (one poll of the window system):
//   the focus bounced, nobody switched away.
#pragma once

namespace engine {

class FocusFilter {
  public:
    // Whether the window holds the focus as it is created.
    explicit FocusFilter(bool focused) : focused_(focused) {}

    // One report of the window system: the window gained (true) or lost (false) the focus.
    void report(bool focused);
    // The window has shown its first frame; reports count from now on.
    void shown();

    // What one batch of reports amounts to, at its end; each flag is then cleared.
    struct Change {
        bool gained = false;
        bool lost = false;
    };
    Change settle();

  private:
    bool focused_;
    bool shown_ = false;
    bool heldSinceShown_ = false;
    bool gained_ = false;
    bool lost_ = false;
};

}  // namespace engine
