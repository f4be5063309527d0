#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.hpp>
#include <engine/render/SpriteRenderer.hpp>

namespace engine {

void SpriteRenderer::emit(DrawEmitter& out) const {
    if (!sprite) {
        return;
    }
    const Color tint = color.withAlpha(color.a * groupAlpha());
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
    const glm::mat4& toSpace = out.model();
    const glm::vec2 min = -sprite->pivot * sprite->size;
    const glm::vec2 max = min + sprite->size;
    const glm::vec2 local[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = glm::vec2(toSpace * glm::vec4(local[i], 0.0f, 1.0f));
    }
    out.quad(sprite->texture, corners, sprite->uv, rgba);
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
    const glm::mat4& toSpace = out.model();
    const glm::vec2 min = -sprite->pivot * sprite->size;
    const glm::vec2 max = min + sprite->size;
    const glm::vec4& uv = sprite->uv;
    glm::vec2 points[4][4];  // [row from the bottom][column from the left]
    float us[4], vs[4];
    for (int i = 0; i < 4; ++i) {
        us[i] = std::lerp(uv.x, uv.z, fromXs[i]);
        vs[i] = std::lerp(uv.w, uv.y, fromYs[i]);
        for (int j = 0; j < 4; ++j) {
            const glm::vec2 local{std::lerp(min.x, max.x, xs[j]), std::lerp(min.y, max.y, ys[i])};
            points[i][j] = glm::vec2(toSpace * glm::vec4(local, 0.0f, 1.0f));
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
