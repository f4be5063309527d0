// When a failed write of a kept file is tried again: at the next chance after a change, else at
// the next chance, then at doubling intervals of chances (up to kLongestGap) while the writes
// keep failing, so that a full or failing disk is not written to in every frame.
#pragma once

#include <algorithm>

namespace engine {

class RetryPacing {
  public:
    static constexpr int kLongestGap = 64;

    // Whether this chance (a flush, a frame) may write; a chance that may not is used up.
    bool due() {
        if (skipsLeft_ > 0) {
            --skipsLeft_;
            return false;
        }
        return true;
    }
    // What is to be written changed: it is tried at the next chance.
    void changed() { skipsLeft_ = 0; }
    void failed() {
        skipsLeft_ = gap_ - 1;
        gap_ = std::min(gap_ * 2, kLongestGap);
    }
    void succeeded() {
        gap_ = 1;
        skipsLeft_ = 0;
    }

  private:
    int gap_ = 1;        // chances from a failed write to its retry
    int skipsLeft_ = 0;  // chances left to skip before the retry
};

}  // namespace engine
