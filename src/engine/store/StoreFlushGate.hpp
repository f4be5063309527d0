// A keeper of files of its own beside the stores whose contents belong with the stores' (a game
// in progress and the coins it cost): the engine asks it at the end of each frame, just before
// the stores are written, so that it can write its file first and hold the stores back while
// their changes have no file to go with yet.
#pragma once

namespace engine {

class StoreFlushGate {
  public:
    virtual ~StoreFlushGate() = default;
    // Writes what must reach the disk before the stores' changes do; false holds the stores'
    // writes back to a later frame.
    virtual bool beforeStoresFlush() = 0;
    // Called after the stores were written (or held back), in the same frame.
    virtual void afterStoresFlush() = 0;
};

}  // namespace engine
