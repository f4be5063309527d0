// Why the board is paused. Each screen or tool that freezes dragging holds its own reason, and
// the board stays paused while any reason is held, so one screen closing never unpauses the board
// under another that is still open. A set, not a count: pausing twice for one reason and
// resuming once resumes it.
#pragma once

#include <cstdint>

namespace game {

class GameManager;

enum class PauseReason : std::uint8_t {
    PauseWindow,  // from its show to the end of its last slide-out
    Store,
    Settings,
    Hammer,   // hammer mode, until the press that picks
    AdCard,   // a house advertisement card on screen
    Loading,  // the loading overlay, until the first game starts
};

class PauseReasons {
  public:
    void pause(PauseReason reason) { held_ |= bit(reason); }
    void resume(PauseReason reason) { held_ &= static_cast<std::uint8_t>(~bit(reason)); }
    bool paused(PauseReason reason) const { return (held_ & bit(reason)) != 0; }
    bool any() const { return held_ != 0; }

  private:
    static constexpr std::uint8_t bit(PauseReason reason) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(reason));
    }

    std::uint8_t held_ = 0;
};

// The game controller's pause flag as its readers see it: it reads as a bool and cannot be
// assigned; only GameManager sets it, from its reasons, whenever they change.
class PausedFlag {
  public:
    PausedFlag() = default;
    PausedFlag(const PausedFlag&) = default;
    PausedFlag& operator=(const PausedFlag&) = delete;
    PausedFlag& operator=(bool) = delete;

    operator bool() const { return paused_; }

  private:
    friend class GameManager;
    void set(bool paused) { paused_ = paused; }

    bool paused_ = false;
};

}  // namespace game
