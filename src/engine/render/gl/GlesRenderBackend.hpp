// The drawing backend over OpenGL ES 2.0 (the same code path as WebGL 1).
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include <engine/render/RenderBackend.hpp>

namespace engine {

// Draws a DrawList with one shader program, one vertex buffer and straight alpha blending; a
// clipped command draws through the scissor test.
// Create and destroy it with its GL context current: it owns GL objects of that context.
class GlesRenderBackend final : public RenderBackend {
  public:
    // Nothing (and an error in the log) when the shader program cannot be built.
    static std::unique_ptr<GlesRenderBackend> create();
    ~GlesRenderBackend() override;
    GlesRenderBackend(const GlesRenderBackend&) = delete;
    GlesRenderBackend& operator=(const GlesRenderBackend&) = delete;

    // Non-power-of-two sizes are fine (no mipmaps, clamped to the edge). Without pixels the
    // texture starts transparent. Returns 0 when the size is beyond what the device supports.
    TextureId createTexture(int width, int height, const std::uint8_t* pixels, bool smooth = true,
                            PixelFormat format = PixelFormat::Rgba8) override;
    // Rectangles reaching outside the texture are ignored.
    void updateTexture(TextureId texture, int x, int y, int width, int height,
                       const std::uint8_t* pixels) override;
    void destroyTexture(TextureId texture) override;
    // Commands naming a texture that does not exist draw as untextured; commands whose vertex
    // range lies outside the list are skipped.
    void render(const DrawList& list) override;
    // Reads the bound framebuffer; call it after render() and before the buffers are swapped.
    bool readPixels(Image& out) override;

  private:
    struct Texture {
        unsigned int name = 0;
        int width = 0;
        int height = 0;
        PixelFormat format = PixelFormat::Rgba8;
    };

    GlesRenderBackend() = default;
    bool init();
    const Texture* find(TextureId texture) const;

    unsigned int program_ = 0;
    unsigned int buffer_ = 0;
    std::size_t bufferVertices_ = 0;  // capacity of buffer_
    unsigned int white_ = 0;
    int samplerLocation_ = -1;
    int alphaMaskLocation_ = -1;
    int maxTextureSize_ = 0;
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextId_ = 1;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    std::vector<std::uint8_t> readRows_;
};

}  // namespace engine
