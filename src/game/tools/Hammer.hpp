// The hammer's pick: while hammer mode is on (the in-game display's hammer button starts it), the
// next press anywhere picks the tile under it. A die there is removed for the hammer price; then
// hammer mode ends, whatever the press hit, so one press removes at most one die. A press on the
// display's cancel button, or the Escape key, ends hammer mode without a pick. The game scene
// adds it after every other component of the scene, so that it sees the press after the compound,
// the bomb, the keys and the pause triggers, which hammer mode still holds paused in that frame.
#pragma once

#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>
#include <engine/physics/BoxCollider2D.hpp>

namespace game {

class Hammer : public engine::ComponentOf<Hammer> {
  public:
    // The last pick: its world point and the collider it hit.
    glm::vec3 tempClickPosition{0.0f};
    engine::Ref<engine::BoxCollider2D> tempCollider2D;

    // Watches for the press that picks the hammer's target.
    void update() override;

    // The pick at a screen position: removes the die of the tile there, if any, for the hammer
    // price; then ends hammer mode whatever it hit.
    void RayCast(const glm::vec3& clickPosition);
    // Leaves hammer mode, when it is on, without a pick: nothing is removed and nothing is paid.
    void cancel();
    // Ends hammer mode: the displays come back and every board die draws with the board again.
    void resetState();
};

}  // namespace game
