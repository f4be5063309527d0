/*
 * Scans the grid map's tiles once and keeps the closest so far. With no live tile the result holds
 * a null tile at infinite distance. The grid map's instance must exist before the call.
 */
#include <glm/geometric.hpp>

#include <engine/core/GameObject.hpp>
#include <game/board/FindNearestTile.hpp>
#include <game/board/GridMap.hpp>

namespace game::FindNearestTile {

DistancedTile find(const glm::vec3& dropPosition) {
    DistancedTile best;
    for (const engine::Ref<GridTile>& ref : GridMap::instance->tiles) {
        const GridTile* tile = ref.get();
        if (!tile) {
            continue;
        }
        const float d = glm::distance(tile->transform().position(), dropPosition);
        if (d < best.distance) {
            best = DistancedTile::Create(ref, d);
        }
    }
    return best;
}

}  // namespace game::FindNearestTile
