/*
 * Registers renderers with their engine and turns the shapes they emit into vertices and commands
 * of a shared draw list. Each shape method drops fully transparent colours, has a matching command
 * made current, appends its vertices and raises that command's count by the same number. The two
 * must stay in step, since a new command starts at the current end of the vertex list.
 */
#include <algorithm>

#include <engine/core/GameObject.hpp>
#include <engine/core/Registry.hpp>
#include <engine/render/AlphaGroup.hpp>
#include <engine/render/Renderer.hpp>

namespace engine {

Renderer::Renderer() : serial_(context() ? context()->nextSerial() : 0) {
    Registry<Renderer>::add(this);
}
// The copy takes a new serial instead of the original's, so that sorting can tell the two apart,
// and registers itself because registration belongs to the object, not its values.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      shown(other.shown),
      sortingOrder(other.sortingOrder),
      space(other.space),
      serial_(context() ? context()->nextSerial() : 0) {
    Registry<Renderer>::add(this);
}
Renderer::~Renderer() {
    Registry<Renderer>::remove(this);
}

float Renderer::groupAlpha() const {
    // The groups are few: test each for being on this object or above it, instead of looking
    // through every component up the chain.
    float alpha = 1.0f;
    for (const AlphaGroup* group : Registry<AlphaGroup>::in(context())) {
        if (!group->alive() || !group->enabled()) {
            continue;
        }
        const GameObject* owner = &group->gameObject();
        for (const Transform* node = &transform(); node; node = node->parent()) {
            if (&node->gameObject() == owner) {
                // Nested groups multiply: 0.5 on the object and 0.5 on its parent give 0.25. An
                // alpha of 1.5 counts as 1, so no group can brighten.
                alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
                break;
            }
        }
    }
    return alpha;
}

Vertex DrawEmitter::vertex(const glm::vec2& p, float u, float v, std::uint32_t rgba) const {
    // With the screen projection of a 1080 pixel wide surface, x = 540 becomes 0 and x = 1080
    // becomes 1.
    const glm::vec4 ndc = projection_ * glm::vec4(p, 0.0f, 1.0f);
    return {ndc.x, ndc.y, u, v, rgba};
}

namespace {

bool invisible(std::uint32_t rgba) {
    // Alpha is the top byte: 0x00ffffff is skipped, while 0x01ffffff is still drawn.
    return (rgba >> 24) == 0;
}

}  // namespace

void DrawEmitter::beginCommand(TextureId texture, bool opaque) {
    const auto first = static_cast<std::uint32_t>(list_.vertices.size());
    // Only the last command is a candidate for merging; joining an earlier one would break its
    // contiguous vertex range and the drawing order.
    if (list_.commands.empty() || list_.commands.back().texture != texture ||
        list_.commands.back().clip != clip_ || list_.commands.back().opaque != opaque) {
        list_.commands.push_back({texture, first, 0, clip_, opaque});
    }
}

void DrawEmitter::quad(TextureId texture, const glm::vec2 corners[4], const glm::vec4& uv,
                       std::uint32_t rgba, bool opaque) {
    if (invisible(rgba)) {
        return;
    }
    beginCommand(texture, opaque);
    // uv holds u0, v0, u1, v1 with v growing downwards, so the bottom corners take uv.w and the
    // top ones uv.y.
    const Vertex bl = vertex(corners[0], uv.x, uv.w, rgba);
    const Vertex br = vertex(corners[1], uv.z, uv.w, rgba);
    const Vertex tr = vertex(corners[2], uv.z, uv.y, rgba);
    const Vertex tl = vertex(corners[3], uv.x, uv.y, rgba);
    // Two triangles share the diagonal from bottom-left to top-right, hence six vertices for four
    // corners.
    list_.vertices.insert(list_.vertices.end(), {bl, br, tr, bl, tr, tl});
    list_.commands.back().vertexCount += 6;
}

void DrawEmitter::triangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c,
                           std::uint32_t rgba) {
    if (invisible(rgba)) {
        return;
    }
    beginCommand(0);
    list_.vertices.insert(list_.vertices.end(),
                          {vertex(a, 0, 0, rgba), vertex(b, 0, 0, rgba), vertex(c, 0, 0, rgba)});
    list_.commands.back().vertexCount += 3;
}

void DrawEmitter::triangle(TextureId texture, const glm::vec2 points[3], const glm::vec2 uv[3],
                           std::uint32_t rgba) {
    if (invisible(rgba)) {
        return;
    }
    beginCommand(texture);
    list_.vertices.insert(list_.vertices.end(), {vertex(points[0], uv[0].x, uv[0].y, rgba),
                                                 vertex(points[1], uv[1].x, uv[1].y, rgba),
                                                 vertex(points[2], uv[2].x, uv[2].y, rgba)});
    list_.commands.back().vertexCount += 3;
}

}  // namespace engine
