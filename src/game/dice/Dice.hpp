// One die: a scene object whose whole-number value its face shows. Dice wait in the compound,
// are dropped into board tiles, and are destroyed when their tile is cleared.
#pragma once

#include <engine/core/Component.hpp>

namespace game {

class Dice : public engine::ComponentOf<Dice> {
  public:
    int diceValue = 0;
};

}  // namespace game
