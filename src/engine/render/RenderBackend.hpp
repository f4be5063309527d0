// The contract between the engine's renderer and a drawing backend (GLES 2.0 or null).
//
// Each frame the engine hands over one DrawList: triangles already transformed to normalized
// device coordinates (x, y in -1..1, y up), sorted in drawing order, and split into commands that
// each use one texture and at most one clip rectangle. A backend only uploads textures, draws the
// list in order with alpha blending, cuts each clipped command to its rectangle, and can read back
// what it drew.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include <engine/math/Color.hpp>

namespace engine {

// 0 is "no texture": the backend draws such triangles in their plain vertex colour.
using TextureId = std::uint32_t;

// How a texture's pixels are stored: four bytes (red, green, blue, alpha) or one byte of alpha,
// which samples as white of that opacity (glyph masks to tint).
enum class PixelFormat : std::uint8_t { Rgba8, Alpha8 };

constexpr int bytesPerPixel(PixelFormat format) {
    return format == PixelFormat::Alpha8 ? 1 : 4;
}

struct Vertex {
    float x = 0, y = 0;               // normalized device coordinates
    float u = 0, v = 0;               // texture coordinates, v = 0 at the top row of the texture
    std::uint32_t rgba = 0xffffffff;  // Color::packed()
};

// A rectangle of the drawing surface in whole pixels, origin bottom-left (as glScissor takes it).
struct ClipRect {
    int x = 0, y = 0;
    int width = 0, height = 0;  // 0 when nothing shows through

    bool contains(float px, float py) const {
        return px >= static_cast<float>(x) && px < static_cast<float>(x + width) &&
               py >= static_cast<float>(y) && py < static_cast<float>(y + height);
    }
    // The part both rectangles share (0 x 0 when they do not meet).
    ClipRect intersect(const ClipRect& other) const {
        const int left = std::max(x, other.x), bottom = std::max(y, other.y);
        const int right = std::min(x + width, other.x + other.width);
        const int top = std::min(y + height, other.y + other.height);
        return right > left && top > bottom ? ClipRect{left, bottom, right - left, top - bottom}
                                            : ClipRect{left, bottom, 0, 0};
    }
    bool operator==(const ClipRect&) const = default;
};

struct DrawCommand {
    TextureId texture = 0;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;  // a multiple of 3: a triangle list
    std::optional<ClipRect> clip;   // only the pixels inside are drawn; none: the whole surface
    // Every pixel the triangles cover comes out fully opaque: the backend may draw them without
    // blending, and skip what lies under them.
    bool opaque = false;
};

struct DrawList {
    int pixelWidth = 0;
    int pixelHeight = 0;
    Color clear{0, 0, 0, 1};
    std::vector<Vertex> vertices;
    std::vector<DrawCommand> commands;

    void reset() {
        vertices.clear();
        commands.clear();
    }
};

// An RGBA8 image, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // Pixels are rows from the top, tightly packed in `format`. `smooth` selects linear
    // filtering.
    virtual TextureId createTexture(int width, int height, const std::uint8_t* pixels,
                                    bool smooth = true,
                                    PixelFormat format = PixelFormat::Rgba8) = 0;
    // Replaces a rectangle of an existing texture (used by the glyph atlas); the pixels are in
    // the texture's own format.
    virtual void updateTexture(TextureId texture, int x, int y, int width, int height,
                               const std::uint8_t* pixels) = 0;
    virtual void destroyTexture(TextureId texture) = 0;

    // Clears to list.clear and draws every command in order. Returns whether the picture to show
    // changed: the host shows a new picture (swaps its buffers) only then.
    virtual bool render(const DrawList& list) = 0;
    // The picture shown was lost or may be stale (the window was exposed or rescaled, the page
    // shown again): the next render() draws everything and reports a change.
    virtual void forgetPicture() {}
    // False when render() would ignore the list: the frame then builds none.
    virtual bool consumesDrawList() const { return true; }

    // What the last render() produced; false when the backend keeps no pixels.
    virtual bool readPixels(Image& out) = 0;
};

}  // namespace engine
