// A short burst where a die sets off or vanishes: the sprite swells and fades out.
#pragma once

#include <engine/core/Component.hpp>

namespace game {

class BurstEffect : public engine::ComponentOf<BurstEffect> {
  public:
    float seconds = 0.45f;
    float growth = 1.8f;  // final scale relative to the start

    void onEnable() override;
};

}  // namespace game
