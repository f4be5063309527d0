// The world pictures around the dice: the background, the board panel and its shadow, the
// compound's spawn pad and rotate ring, the bomb token, the sparkle, the ring of a burst's wave,
// the shards and cracks of the hammer's hit, the bomb's row highlight, the keyboard's tile cursor
// and the mark where a dragged die lands.
#pragma once

#include <game/art/Canvas.hpp>

namespace game::art {

// The design sizes of the pictures drawn at a scale (`scale` times as many pixels).
inline constexpr glm::vec2 kBoardFrameDesign{640, 640};
inline constexpr glm::vec2 kRotateIndicatorDesign{320, 320};
inline constexpr glm::vec2 kBombTokenDesign{256, 256};
inline constexpr glm::vec2 kParticleDesign{128, 128};
inline constexpr glm::vec2 kRingDesign{192, 192};
inline constexpr glm::vec2 kShardDesign{48, 48};
inline constexpr glm::vec2 kCrackDesign{192, 192};
inline constexpr glm::vec2 kRowHighlightDesign{480, 96};
inline constexpr glm::vec2 kTileCursorDesign{128, 128};
inline constexpr glm::vec2 kDropTargetDesign{144, 144};
inline constexpr glm::vec2 kSpawnSpotDesign{352, 224};
inline constexpr glm::vec2 kBoardShadowDesign{256, 256};

// A soft vertical gradient: smooth at any enlargement, so drawn at one small size.
Canvas drawBackground();
// The board panel with its 5 x 5 cells, each cell centred under a tile.
Canvas drawBoardFrame(float scale);
// A soft rounded shadow, for a board 1 / 1.1 of its size.
Canvas drawBoardShadow(float scale);
Canvas drawTile();
// Two curved arrows turning counter-clockwise around a pair of dice, translucent.
Canvas drawRotateIndicator(float scale);
Canvas drawBombToken(float scale);
Canvas drawParticle(float scale);
// A thin white ring with a soft halo, to tint: the wave of a burst.
Canvas drawRing(float scale);
// A chip broken off a die: a white splinter with a shaded facet, to tint with the die's colour.
Canvas drawShard(float scale);
// Jagged white cracks running out from the middle, to tint: a die breaking.
Canvas drawCrack(float scale);
// A glowing frame one tile tall and five wide (a 5 : 1 picture).
Canvas drawRowHighlight(float scale);
// A bright frame around one tile, open in the middle so that a die shows through.
Canvas drawTileCursor(float scale);
// A tile lit from edge to edge with a glow around it, for 1 / 1.1 of its size: where a dragged
// die would land.
Canvas drawDropTarget(float scale);
// The pad under the waiting compound (an 11 : 7 picture).
Canvas drawSpawnSpot(float scale);

}  // namespace game::art
