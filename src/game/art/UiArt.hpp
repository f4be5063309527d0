// The interface's panels and buttons, drawn white (with light grey depth) so that code tints
// them; their pictures keep the proportions of the reference-pixel sizes Art gives them.
#pragma once

#include <game/art/Canvas.hpp>

namespace game::art {

// A popup card with a soft shadow; the white face leaves a margin of 1/36 of the width.
Canvas drawCard();
// A card of that look for a sprite of `width` x `height` reference pixels (drawn at half that).
Canvas drawCard(float width, float height);
// A pill button with a darker lip under its face (3 : 1).
Canvas drawButton();
// A pill of that look for a sprite of `width` x `height` reference pixels.
Canvas drawButton(float width, float height);
Canvas drawRoundButton();
// The bar across the top of the screen, with a soft shadow (1040 : 170).
Canvas drawTopBar();
// A red count badge with a white rim.
Canvas drawBadge();
// A plain white square, to tint into a dimming layer.
Canvas drawDimmer();

}  // namespace game::art
