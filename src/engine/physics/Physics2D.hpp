// The 2D physics queries the game uses, over the colliders of the active engine: which active
// collider lies under a world point, and the colliders that are active now.
#pragma once

#include <vector>

#include <engine/physics/BoxCollider2D.hpp>

namespace engine::Physics2D {

// The active, enabled collider under the point created last (the topmost by creation), or null.
BoxCollider2D* overlapPoint(const glm::vec3& point);
// Every active, enabled collider, in creation order.
void activeColliders(std::vector<BoxCollider2D*>& out);

}  // namespace engine::Physics2D
