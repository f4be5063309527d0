/*
 * Latches focus changes between settle() calls; before shown(), report() only tracks the current
 * state.
 */
#include <utility>

#include <engine/input/FocusFilter.hpp>

namespace engine {

void FocusFilter::report(bool focused) {
    focused_ = focused;
    if (!shown_) {
        return;
    }
    if (focused) {
        heldSinceShown_ = true;
        gained_ = true;
    } else if (heldSinceShown_) {
        lost_ = true;
    }
}

void FocusFilter::shown() {
    if (!std::exchange(shown_, true)) {
        heldSinceShown_ = focused_;
    }
}

FocusFilter::Change FocusFilter::settle() {
    const bool gained = std::exchange(gained_, false);
    const bool lost = std::exchange(lost_, false);
    // The final state decides: a loss followed by a gain yields only gained.
    return {gained && focused_, lost && !focused_};
}

}  // namespace engine
