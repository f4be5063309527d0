// Spins the rotate indicator shown behind a waiting pair: one full turn every few seconds.
#pragma once

#include <engine/core/Component.hpp>

namespace game {

class SwitchRotationEffect : public engine::ComponentOf<SwitchRotationEffect> {
  public:
    float SecondsTimeToCompleteA360Rotation = 5.0f;
    float currentRotation = 0.0f;  // degrees, never wrapped

    void update() override;
};

}  // namespace game
