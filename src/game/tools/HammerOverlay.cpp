/*
 * Frames the board while enabled: four dim panels surround its rectangle and leave it open, with
 * the hint and cancel button placed beside it. Enabling calls place(), which measures the board
 * afresh through the main camera in canvas units.
 */
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <engine/render/Camera.hpp>
#include <engine/ui/Canvas.hpp>
#include <game/tools/HammerOverlay.hpp>

namespace game {

namespace {

// Far enough past the opening to cover the visible rectangle of any window shape, in reference
// pixels.
constexpr float kReach = 6000.0f;

// Stretches a square of side `size` over the rectangle: with size 100, an area 600 by 250 gets
// scale 6 by 2.5.
void cover(engine::Transform& dim, float size, glm::vec2 low, glm::vec2 high) {
    const glm::vec2 centre = (low + high) * 0.5f;
    dim.localPosition = {centre.x, centre.y, 0.0f};
    dim.localScale = {(high.x - low.x) / size, (high.y - low.y) / size, 1.0f};
}

}  // namespace

void HammerOverlay::onEnable() {
    if (boardMask) {
        boardMask->setActive(true);
    }
    place();
}

void HammerOverlay::onDisable() {
    if (boardMask) {
        boardMask->setActive(false);
    }
}

void HammerOverlay::place() {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Canvas* canvas = engine::Canvas::enclosing(gameObject());
    if (!camera || !canvas) {
        return;
    }
    const auto toCanvas = [&](const glm::vec3& world) {
        const glm::vec3 pixel = camera->worldToScreenPoint(world);
        return canvas->screenToCanvas({pixel.x, pixel.y});
    };
    const glm::vec2 low = toCanvas(board.min());
    const glm::vec2 high = toCanvas(board.max());
    // The strips above and below run the full width and the side ones only the board's height, so
    // none overlap and no corner is dimmed twice.
    const std::array<std::array<glm::vec2, 2>, 4> areas = {{
        {{{low.x - kReach, high.y}, {high.x + kReach, high.y + kReach}}},
        {{{low.x - kReach, low.y - kReach}, {high.x + kReach, low.y}}},
        {{{low.x - kReach, low.y}, {low.x, high.y}}},
        {{{high.x, low.y}, {high.x + kReach, high.y}}},
    }};
    for (std::size_t i = 0; i < dims.size(); ++i) {
        if (dims[i]) {
            cover(dims[i]->transform(), dimSize, areas[i][0], areas[i][1]);
        }
    }
    // The button ends flush with the board's right edge and the hint is centred in what is left:
    // for a board from -300 to 300 and a button of 80, they sit at 260 and -40.
    glm::vec2 cancelAt{high.x - cancelSize / 2, high.y + rowGap};
    glm::vec2 hintAt{(low.x + high.x - cancelSize) / 2, cancelAt.y};
    if (cancelAt.y + cancelSize / 2 > canvas->safeRect().max().y) {
        // Right of the board, a quarter of the way down: the hint, then the button.
        hintAt = {high.x + rowGap + hintWidth / 2, high.y - (high.y - low.y) / 4};
        // Leaves half a rowGap between the hint's right edge and the button.
        cancelAt = {high.x + rowGap * 1.5f + hintWidth + cancelSize / 2, hintAt.y};
    }
    if (cancel) {
        cancel->transform().localPosition = {cancelAt.x, cancelAt.y, 0.0f};
    }
    if (hint) {
        hint->transform().localPosition = {hintAt.x, hintAt.y, 0.0f};
    }
}

}  // namespace game
