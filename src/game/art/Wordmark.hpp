// The game's name as the logo writes it: "Quonterra" in the game's own round letters of even
// strokes, a warm orange face in a brown outline on a darker brown depth. Drawn in code, so that
// the splash, the logo movie and the shared picture show the same letters at any size, with no
// font.
#pragma once

#include <glm/vec2.hpp>

#include <game/art/Canvas.hpp>

namespace game::art {

// The wordmark's picture in design pixels: the letters, their outline and their depth.
inline constexpr glm::vec2 kWordmarkDesign{900, 200};

// The wordmark's picture at `scale`, on a clear canvas.
Canvas drawWordmark(float scale);
// The wordmark over what `canvas` shows, its picture's centre at `centre`, drawn `size` times
// its design size.
void drawWordmark(Canvas& canvas, glm::vec2 centre, float size);

}  // namespace game::art
