// A tile with its world distance to a point: the result of the nearest-tile search. Arrays of it
// carry a drop's tiles from the compound to the merge cascade.
#pragma once

#include <limits>

#include <engine/core/Object.hpp>
#include <game/board/GridTile.hpp>

namespace game {

struct DistancedTile {
    engine::Ref<GridTile> tile;
    float distance = std::numeric_limits<float>::infinity();

    static DistancedTile Create(engine::Ref<GridTile> t, float d) { return {t, d}; }
};

}  // namespace game
