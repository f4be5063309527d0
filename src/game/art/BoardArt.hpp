// The world pictures around the dice: the background, the board panel and its shadow, the
// compound's spawn pad and rotate ring, the bomb token, the sparkle, the ring of a burst's wave
// and the bomb's row highlight.
#pragma once

#include <game/art/Canvas.hpp>

namespace game::art {

Canvas drawBackground();
// The board panel with its 5 x 5 cells, each cell centred under a tile.
Canvas drawBoardFrame();
Canvas drawBoardShadow();
Canvas drawTile();
// Two curved arrows turning counter-clockwise around a pair of dice, translucent.
Canvas drawRotateIndicator();
Canvas drawBombToken();
Canvas drawParticle();
// A thin white ring with a soft halo, to tint: the wave of a burst.
Canvas drawRing();
// A glowing frame one tile tall and five wide (a 5 : 1 picture).
Canvas drawRowHighlight();
// The pad under the waiting compound (an 11 : 6 picture).
Canvas drawSpawnSpot();

}  // namespace game::art
