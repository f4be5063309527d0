// The interface's panels and buttons, drawn white (with light grey depth) so that code tints
// them; their pictures keep the proportions of the reference-pixel sizes Art gives them.
#pragma once

#include <game/art/Canvas.hpp>

namespace game::art {

inline constexpr glm::vec2 kRoundButtonDesign{150, 150};
inline constexpr glm::vec2 kTopBarDesign{1040, 170};
inline constexpr glm::vec2 kBadgeDesign{64, 64};

// A popup card with a soft shadow for a sprite of `width` x `height` reference pixels, its white
// face 24 pixels in from the edges, painted `scale` times as large.
Canvas drawCard(float width, float height, float scale);
// A pill button with a darker lip under its face, for a sprite of `width` x `height` reference
// pixels.
Canvas drawButton(float width, float height, float scale);
Canvas drawRoundButton(float scale);
// An on/off switch for a white-on-colour row: a solid track with the knob at the right when on,
// a faint track with the knob at the left when off.
inline constexpr glm::vec2 kSwitchDesign{120, 68};
Canvas drawSwitch(bool on, float scale);
// A plain pill to tint, for the strip the page dots of a paged view sit on.
inline constexpr glm::vec2 kDotTrackDesign{176, 52};
Canvas drawDotTrack(float scale);
// The bar across the top of the screen, with a soft shadow (1040 : 170).
Canvas drawTopBar(float scale);
// A red count badge with a white rim.
Canvas drawBadge(float scale);
// A plain white square, to tint into a dimming layer.
Canvas drawDimmer();

}  // namespace game::art
