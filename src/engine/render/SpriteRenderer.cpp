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
    const glm::vec4 inner = glm::clamp(sprite->opaque, 0.0f, 1.0f);
    // At alpha 255 the drawn alpha is the texture's own, so the sprite's opaque part stays so.
    if ((rgba >> 24) == 255 && inner.z > inner.x && inner.w > inner.y) {
        emitSplit(out, inner, rgba);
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

// The rectangle is cut on a 4 x 4 grid of points through the opaque part's edges: the middle cell
// is the opaque part, the eight around it are drawn blended. Neighbouring cells share their
// corner points exactly, so no pixel falls between them, and every point keeps the texture
// coordinate it had on the whole rectangle.
void SpriteRenderer::emitSplit(DrawEmitter& out, const glm::vec4& inner, std::uint32_t rgba) const {
    const float xs[4] = {0.0f, inner.x, inner.z, 1.0f};
    const float ys[4] = {0.0f, inner.y, inner.w, 1.0f};
    const glm::mat4& toSpace = out.model();
    const glm::vec2 min = -sprite->pivot * sprite->size;
    const glm::vec2 max = min + sprite->size;
    const glm::vec4& uv = sprite->uv;
    glm::vec2 points[4][4];  // [row from the bottom][column from the left]
    float us[4], vs[4];
    for (int i = 0; i < 4; ++i) {
        us[i] = std::lerp(uv.x, uv.z, xs[i]);
        vs[i] = std::lerp(uv.w, uv.y, ys[i]);
        for (int j = 0; j < 4; ++j) {
            const glm::vec2 local{std::lerp(min.x, max.x, xs[j]), std::lerp(min.y, max.y, ys[i])};
            points[i][j] = glm::vec2(toSpace * glm::vec4(local, 0.0f, 1.0f));
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (xs[column] >= xs[column + 1] || ys[row] >= ys[row + 1]) {
                continue;  // the opaque part reaches this edge
            }
            const glm::vec2 corners[4] = {points[row][column], points[row][column + 1],
                                          points[row + 1][column + 1], points[row + 1][column]};
            const glm::vec4 cellUv{us[column], vs[row + 1], us[column + 1], vs[row]};
            out.quad(sprite->texture, corners, cellUv, rgba, row == 1 && column == 1);
        }
    }
}

}  // namespace engine
