// Where the board lies in the world: kBoardSize tiles a side, kTileSpacing apart, centred on the
// origin. The scene places the template tile by it, and every other measure of the board's
// extent (the bomb's box, the width the camera and the art fit) is derived from it.
#pragma once

#include <engine/math/Bounds.hpp>
#include <game/board/TilePosition.hpp>

namespace game::BoardLayout {

inline constexpr float kTileSpacing = 0.9f;
// The centre of tile (0, 0), the top-left one.
inline constexpr float kFirstTileX = -(kBoardSize - 1) * kTileSpacing / 2;
inline constexpr float kFirstTileY = (kBoardSize - 1) * kTileSpacing / 2;
// The board's width (and height) from the outer edges of its tiles.
inline constexpr float kWidth = kBoardSize * kTileSpacing;

// The board's box, its tiles' outer edges moved out by `margin` on every side.
inline engine::Bounds box(float margin) {
    const float half = kWidth / 2 + margin;
    return engine::Bounds::fromMinMax({-half, -half, 0.0f}, {half, half, 0.0f});
}

}  // namespace game::BoardLayout
