#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.hpp>
#include <engine/render/SpriteRenderer.hpp>

namespace engine {

void SpriteRenderer::emit(DrawEmitter& out) const {
    if (!sprite) {
        return;
    }
    const Color own = color * materialColor;
    const Color tint = own.withAlpha(own.a * groupAlpha());
    if (tint.a <= 0.0f) {
        return;
    }
    const std::uint32_t rgba = tint.packed();
    // At alpha 255 the drawn alpha is the texture's own, so the sprite's opaque part stays so.
    const bool opaqueTint = (rgba >> 24) == 255;
    const glm::vec4 inner = glm::clamp(sprite->opaque, 0.0f, 1.0f);
    const bool hasInner = inner.z > inner.x && inner.w > inner.y;
    if (sprite->sliced()) {
        const glm::vec4& border = sprite->border;
        const auto middle = [](float low, float high, float across) {
            const float x0 = std::clamp(low / across, 0.0f, 1.0f);
            return glm::vec2(x0, std::max(x0, 1.0f - std::clamp(high / across, 0.0f, 1.0f)));
        };
        const glm::vec2 atX = middle(border.x, border.z, sprite->size.x);
        const glm::vec2 atY = middle(border.y, border.w, sprite->size.y);
        const glm::vec2 fromX = middle(border.x, border.z, sprite->picture.x);
        const glm::vec2 fromY = middle(border.y, border.w, sprite->picture.y);
        const bool opaqueMiddle = opaqueTint && hasInner && inner.x <= fromX.x &&
                                  inner.z >= fromX.y && inner.y <= fromY.x && inner.w >= fromY.y;
        emitGrid(out, {atX, atY}, {fromX, fromY}, opaqueMiddle, rgba);
        return;
    }
    if (opaqueTint && hasInner) {
        const glm::vec4 middle{inner.x, inner.z, inner.y, inner.w};
        emitGrid(out, middle, middle, true, rgba);
        return;
    }
    const Frame frame = frameIn(out.model());
    const glm::vec2 corners[4] = {frame.at(0, 0), frame.at(1, 0), frame.at(1, 1), frame.at(0, 1)};
    out.quad(sprite->texture, corners, sprite->uv, rgba);
}

SpriteRenderer::Frame SpriteRenderer::frameIn(const glm::mat4& toSpace) const {
    const glm::vec2 min = -sprite->pivot * sprite->size;
    return {glm::vec2(toSpace * glm::vec4(min, 0.0f, 1.0f)),
            glm::vec2(toSpace * glm::vec4(sprite->size.x, 0.0f, 0.0f, 0.0f)),
            glm::vec2(toSpace * glm::vec4(0.0f, sprite->size.y, 0.0f, 0.0f))};
}

// The rectangle is cut on a 4 x 4 grid of points through the middle's edges: the middle cell
// (opaque when asked), and the eight around it drawn blended. Neighbouring cells share their
// corner points exactly, so no pixel falls between them; the texture coordinates come from the
// same points' place in the picture (where the opaque part is cut out, the place they had on
// the whole rectangle).
void SpriteRenderer::emitGrid(DrawEmitter& out, const glm::vec4& at, const glm::vec4& from,
                              bool opaqueMiddle, std::uint32_t rgba) const {
    const float xs[4] = {0.0f, at.x, at.y, 1.0f};
    const float ys[4] = {0.0f, at.z, at.w, 1.0f};
    const float fromXs[4] = {0.0f, from.x, from.y, 1.0f};
    const float fromYs[4] = {0.0f, from.z, from.w, 1.0f};
    const Frame frame = frameIn(out.model());
    const glm::vec4& uv = sprite->uv;
    glm::vec2 points[4][4];  // [row from the bottom][column from the left]
    float us[4], vs[4];
    for (int i = 0; i < 4; ++i) {
        us[i] = std::lerp(uv.x, uv.z, fromXs[i]);
        vs[i] = std::lerp(uv.w, uv.y, fromYs[i]);
        for (int j = 0; j < 4; ++j) {
            points[i][j] = frame.at(xs[j], ys[i]);
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (xs[column] >= xs[column + 1] || ys[row] >= ys[row + 1]) {
                continue;  // the middle reaches this edge
            }
            const glm::vec2 corners[4] = {points[row][column], points[row][column + 1],
                                          points[row + 1][column + 1], points[row + 1][column]};
            const glm::vec4 cellUv{us[column], vs[row + 1], us[column + 1], vs[row]};
            out.quad(sprite->texture, corners, cellUv, rgba,
                     opaqueMiddle && row == 1 && column == 1);
        }
    }
}

}  // namespace engine
