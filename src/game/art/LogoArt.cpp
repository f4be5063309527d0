#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include <game/art/DiceArt.hpp>
#include <game/art/LogoArt.hpp>
#include <game/art/Wordmark.hpp>

namespace game::art {

void drawLogo(Canvas& canvas, glm::vec2 centre, float size, const LogoPose& pose) {
    const float scale = canvas.scale();
    const int pixels = std::max(1, static_cast<int>(std::lround(kLogoDieSize * size * scale)));
    for (int i = 0; i < kLogoDice; ++i) {
        const LogoDiePose& die = pose.dice[static_cast<std::size_t>(i)];
        const glm::vec2 place = logoDieCentre(i) + die.offset;
        // The canvas' y points down. The die's corner is put on a pixel's corner, so that a die
        // at rest is its face's pixels exactly.
        const glm::vec2 at = (centre + size * glm::vec2(place.x, -place.y)) * scale;
        const glm::vec2 corner = glm::round(at - 0.5f * static_cast<float>(pixels));
        const glm::vec2 snapped = (corner + 0.5f * static_cast<float>(pixels)) / scale;
        canvas.picture(drawDiceFace(i + 1, pixels), snapped,
                       glm::vec2(static_cast<float>(pixels) / scale) * die.stretch, die.degrees);
    }
    drawWordmark(canvas, centre + size * glm::vec2(kLogoWordmarkCentre.x, -kLogoWordmarkCentre.y),
                 size * pose.wordmarkSize);
}

}  // namespace game::art
