// The board tile whose centre lies closest to a world point, full or empty, with no distance
// limit; ties go to the tile listed first. Callers apply their own tests to the result.
#pragma once

#include <glm/vec3.hpp>

#include <game/board/DistancedTile.hpp>

namespace game::FindNearestTile {

DistancedTile find(const glm::vec3& dropPosition);

}  // namespace game::FindNearestTile
