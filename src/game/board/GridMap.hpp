// The flat list of all board tiles, in the order the scene lists its active tiles (build order).
// Only the tie-break of the nearest-tile search depends on this order.
#pragma once

#include <vector>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>
#include <game/board/GridTile.hpp>

namespace game {

class GridMap : public engine::ComponentOf<GridMap> {
  public:
    static inline engine::Instance<GridMap> instance;

    std::vector<engine::Ref<GridTile>> tiles;

    void awake() override { instance.claim(this); }
    // Lists every active tile of the scene.
    void CreateGridMap();
};

}  // namespace game
