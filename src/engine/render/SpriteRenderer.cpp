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
    const glm::mat4& toSpace = out.model();
    const glm::vec2 min = -sprite->pivot * sprite->size;
    const glm::vec2 max = min + sprite->size;
    const glm::vec2 local[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = glm::vec2(toSpace * glm::vec4(local[i], 0.0f, 1.0f));
    }
    out.quad(sprite->texture, corners, sprite->uv, tint.packed());
}

}  // namespace engine
