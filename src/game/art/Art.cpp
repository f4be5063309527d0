#include <game/art/Art.hpp>
#include <game/art/Canvas.hpp>
#include <game/art/Palette.hpp>

namespace game::art {

namespace {

engine::SpriteRef upload(engine::RenderBackend& backend, const Canvas& canvas, const char* name,
                         glm::vec2 size) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture =
        backend.createTexture(canvas.width(), canvas.height(), canvas.image().rgba.data(), true);
    sprite->size = size;
    return sprite;
}

// The panel spans the board's box; its 5 x 5 cells sit under the tiles' centres.
Canvas drawBoardFrame() {
    constexpr int kSize = 1000;
    constexpr float kCell = kSize / 5.0f;
    constexpr float kGap = 9.0f;
    Canvas canvas(kSize, kSize);
    canvas.roundedRect(0, 0, kSize, kSize, 46, Palette::boardPanel);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const float x0 = column * kCell + kGap, y0 = row * kCell + kGap;
            const float x1 = (column + 1) * kCell - kGap, y1 = (row + 1) * kCell - kGap;
            canvas.roundedRect(x0, y0 + 3, x1, y1 + 3, 26, Palette::boardCellShade);
            canvas.roundedRect(x0, y0, x1, y1, 26, Palette::boardCell);
        }
    }
    return canvas;
}

Canvas drawShadow() {
    constexpr int kSize = 256;
    Canvas canvas(kSize, kSize);
    canvas.roundedRect(16, 16, kSize - 16, kSize - 16, 22, Palette::shadow, 10.0f);
    return canvas;
}

Canvas drawBackground() {
    Canvas canvas(4, 256);
    canvas.verticalGradient(Palette::backgroundTop, Palette::backgroundBottom);
    return canvas;
}

Canvas drawTile() {
    Canvas canvas(8, 8);
    canvas.roundedRect(0, 0, 8, 8, 0, {1, 1, 1, 1});
    return canvas;
}

}  // namespace

Art::Art(engine::RenderBackend& backend)
    : background(upload(backend, drawBackground(), "background", {1, 1})),
      boardFrame(upload(backend, drawBoardFrame(), "boardFrame", {1, 1})),
      boardShadow(upload(backend, drawShadow(), "boardShadow", {1, 1})),
      tile(upload(backend, drawTile(), "tile", {0.9f, 0.9f})) {}

}  // namespace game::art
