// A player's presses on the game's screens: the settings screen and its links, the store and its
// paged view, the pause window's sound switch. Each presses the real button through the pointer
// and runs the game until it is at rest again (the screens' clips and the pages' glide included).
// A press on a screen that is not open is a DriverError saying so.
#pragma once

namespace cli {

class FrameRunner;
class PointerInput;

class ScreenActions {
  public:
    enum class Link { Contact, Rate, GamePage, Feedback };
    // Which way the finger moves across the paged view.
    enum class Swipe { Left, Right };

    ScreenActions(FrameRunner& frames, PointerInput& pointer)
        : frames_(&frames), pointer_(&pointer) {}

    // The in-game display's gear; the settings screen's close button.
    void openSettings();
    void closeSettings();
    // The settings screen's master sound switch.
    void pressMasterSwitch();
    void link(Link which);
    // The in-game display's store button; the store's close button.
    void openStore();
    void closeStore();
    // Drags the store's paged view with the finger moving one way, then lets it glide to rest.
    void slide(Swipe way);
    // The pause window's sound effects switch.
    void pressEffectsSwitch();

  private:
    FrameRunner* frames_;
    PointerInput* pointer_;
};

}  // namespace cli
