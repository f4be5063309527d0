// The contract between the engine's renderer and a drawing backend (GLES 2.0 or null).
//
// Each frame the engine hands over one DrawList: triangles already transformed to normalized
// device coordinates (x, y in -1..1, y up), sorted in drawing order, and split into commands that
// each use one texture. A backend only uploads textures, draws the list in order with alpha
// blending and can read back what it drew.
#pragma once

#include <cstdint>
#include <vector>

#include <engine/math/Color.hpp>

namespace engine {

// 0 is "no texture": the backend draws such triangles in their plain vertex colour.
using TextureId = std::uint32_t;

struct Vertex {
    float x = 0, y = 0;               // normalized device coordinates
    float u = 0, v = 0;               // texture coordinates, v = 0 at the top row of the texture
    std::uint32_t rgba = 0xffffffff;  // Color::packed()
};

struct DrawCommand {
    TextureId texture = 0;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;  // a multiple of 3: a triangle list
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

    // Pixels are RGBA8, rows from the top. `smooth` selects linear filtering.
    virtual TextureId createTexture(int width, int height, const std::uint8_t* rgba,
                                    bool smooth = true) = 0;
    // Replaces a rectangle of an existing texture (used by the glyph atlas).
    virtual void updateTexture(TextureId texture, int x, int y, int width, int height,
                               const std::uint8_t* rgba) = 0;
    virtual void destroyTexture(TextureId texture) = 0;

    // Clears to list.clear and draws every command in order.
    virtual void render(const DrawList& list) = 0;

    // What the last render() produced; false when the backend keeps no pixels.
    virtual bool readPixels(Image& out) = 0;
};

}  // namespace engine
