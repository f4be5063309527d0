// Sets up positions for scenarios through the game's own paths: the board's dice and the waiting
// compound are made by the spawner with given values (nothing is drawn from the random source),
// and the coins are stored as any change of coins is. Each set-up first lets the game come to
// rest, so that nothing under way holds the dice it replaces.
#pragma once

#include <vector>

#include "BoardValues.hpp"

namespace cli {

class FrameRunner;

class ScenarioSetup {
  public:
    explicit ScenarioSetup(FrameRunner& frames) : frames_(&frames) {}

    // Sets every tile and its die; the value range's top becomes max(2, highest value).
    void setBoard(const BoardValues& values);
    // Replaces the waiting compound by one die or a pair (left first), values 1 to 7.
    void setNext(const std::vector<int>& values);
    void setCoins(int coins);

  private:
    FrameRunner* frames_;
};

}  // namespace cli
