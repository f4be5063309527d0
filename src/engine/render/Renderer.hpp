// Base of everything drawn: a component that, while enabled and shown, emits triangles into the
// frame's draw list. Draw order: sorting order, then depth (farther first), then creation order.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>
#include <engine/render/RenderBackend.hpp>

namespace engine {

// Where a renderer's coordinates live: the world (seen through the main camera) or the screen
// (pixels, origin bottom-left; drawn above the world).
enum class RenderSpace { World, Screen };

// Collects one renderer's triangles; positions are in the renderer's space and transformed to
// device coordinates by the frame's projection. Neighbouring triangles with the same texture,
// clip and opacity share one command. Triangles whose colour has alpha 0 are left out: they would
// change no pixel.
class DrawEmitter {
  public:
    DrawEmitter(DrawList& list, const glm::mat4& projection)
        : list_(list), projection_(projection) {}
    // A quad from four corners (bottom-left, bottom-right, top-right, top-left). `opaque` says
    // that every pixel it covers comes out fully opaque (see DrawCommand::opaque).
    void quad(TextureId texture, const glm::vec2 corners[4], const glm::vec4& uv,
              std::uint32_t rgba, bool opaque = false);
    // A triangle list in one colour, without texture.
    void triangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, std::uint32_t rgba);
    // A textured triangle; uv[i] (v = 0 at the top row) belongs to points[i].
    void triangle(TextureId texture, const glm::vec2 points[3], const glm::vec2 uv[3],
                  std::uint32_t rgba);

    // The renderer's local-to-space matrix for this frame, computed once by the frame's draw.
    const glm::mat4& model() const { return *model_; }
    void setModel(const glm::mat4& model) { model_ = &model; }
    // The clip rectangle of the renderer's commands this frame (none: unclipped).
    void setClip(const std::optional<ClipRect>& clip) { clip_ = clip; }

  private:
    void beginCommand(TextureId texture, bool opaque = false);
    Vertex vertex(const glm::vec2& p, float u, float v, std::uint32_t rgba) const;

    DrawList& list_;
    const glm::mat4& projection_;
    const glm::mat4* model_ = nullptr;
    std::optional<ClipRect> clip_;
};

class Renderer : public Component {
  public:
    bool shown = true;
    int sortingOrder = 0;
    RenderSpace space = RenderSpace::World;

    std::uint64_t serial() const { return serial_; }
    virtual void emit(DrawEmitter& out) const = 0;
    // False when the renderer would emit nothing this frame (e.g. a sprite with alpha 0), so
    // the frame skips it before sorting.
    virtual bool drawsAnything() const { return true; }

    // The product of the alphas of the enabled AlphaGroups on this object and its ancestors (1
    // when there are none). Renderers multiply their colour's alpha by it and emit nothing at 0.
    float groupAlpha() const;

    ~Renderer() override;

  protected:
    // Every renderer is listed in its engine from construction to destruction; the frame draws
    // those that are shown, enabled and active.
    Renderer();
    Renderer(const Renderer& other);

  private:
    std::uint64_t serial_;
};

}  // namespace engine
