/*
 * Adds each frame's share of a turn: at the default 5 seconds, a 0.1 s frame adds 7.2 degrees.
 */
#include <engine/core/GameObject.hpp>
#include <engine/core/World.hpp>
#include <game/compound/SwitchRotationEffect.hpp>

namespace game {

void SwitchRotationEffect::update() {
    const float dt = static_cast<float>(engine::World::current().time.deltaTime);
    currentRotation += dt / SecondsTimeToCompleteA360Rotation * 360.0f;
    transform().localEulerAngles.z = currentRotation;
}

}  // namespace game
