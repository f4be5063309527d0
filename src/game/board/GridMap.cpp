/*
 * Rebuilds the map's flat tile list from the scene, replacing what an earlier call stored.
 */
#include <engine/core/GameObject.hpp>
#include <engine/core/Scene.hpp>
#include <game/board/GridMap.hpp>

namespace game {

void GridMap::CreateGridMap() {
    std::vector<GridTile*> found;
    gameObject().scene().findObjectsOfType(found);
    tiles.assign(found.begin(), found.end());
}

}  // namespace game
