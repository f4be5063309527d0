// A player's presses on the ads: the store's rewarded offer, and the close button of the house
// ad on screen, pressed when the player would press it. Also what `print` shows of the ads.
#pragma once

#include <string>

namespace cli {

class FrameRunner;
class PointerInput;

class AdActions {
  public:
    AdActions(FrameRunner& frames, PointerInput& pointer) : frames_(&frames), pointer_(&pointer) {}

    // The store's rewarded offer; a DriverError when the store is not open.
    void reward();
    // Lets the card on screen run to its end (the interstitial until its close button works,
    // the rewarded card until it has granted its reward), then closes it.
    void watch();
    // Closes the card on screen as soon as its close button works: the interstitial after its
    // lock, the rewarded card at once (so it grants nothing).
    void close();

  private:
    void runUntil(double shownFor);
    void pressClose();

    FrameRunner* frames_;
    PointerInput* pointer_;
};

// Whether a house ad card is on screen.
bool adShown();
// "none", "interstitial" or "rewarded": the card on screen.
const char* adOnScreen();
// The `ads` line of `print`, without its newline.
std::string adsLine();

}  // namespace cli
