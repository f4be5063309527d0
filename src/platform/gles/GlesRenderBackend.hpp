// The drawing backend over OpenGL ES 2.0 (the same code path as WebGL 1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include <engine/render/DamageTracker.hpp>
#include <engine/render/RenderBackend.hpp>

namespace engine {

// Draws a DrawList with one shader program, one vertex buffer and straight alpha blending; a
// clipped command draws through the scissor test.
//
// The picture is drawn into a framebuffer of the backend's own, which keeps its pixels between
// frames: each frame redraws only the few rectangles where the list differs from the last one
// (see DamageTracker), each through the scissor, and then copies the whole picture to the window,
// without blending. A frame whose list draws what is kept already draws and copies nothing, and
// tells the host there is nothing new to show. Opaque commands are drawn first, front to back and
// without blending, each at a depth given by its place in the list; the translucent ones follow
// in order, tested against that depth, so that nothing hidden under an opaque pixel is shaded and
// the picture equals drawing in list order.
// Where the window itself keeps its pixels across a swap, the picture is kept there instead, and
// there is nothing to copy. Where neither can keep it, every frame is drawn whole into the window.
//
// Create and destroy it with its GL context current: it owns GL objects of that context.
// What the backend may rely on in the context it draws with.
struct GlesContextTraits {
    // The window's buffer keeps its pixels across a swap (EGL's preserved swap behaviour), so the
    // picture is kept there and no framebuffer of its own is needed.
    bool windowKeepsPixels = false;
    // A texture made without pixels starts zeroed (WebGL's rule), so none is cleared by hand.
    bool newTexturesZeroed = false;
};

class GlesRenderBackend final : public RenderBackend {
  public:
    // Nothing (and an error in the log) when the shader program cannot be built.
    static std::unique_ptr<GlesRenderBackend> create(GlesContextTraits traits = {});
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
    // range lies outside the list are skipped. Nothing is drawn (and false returned) when the
    // list would draw what is kept already.
    bool render(const DrawList& list) override;
    void forgetPicture() override;
    // Reads the last picture drawn. Kept in the window or drawn whole there, it reads the
    // window's: call it after render() and before the buffers are swapped.
    bool readPixels(Image& out) override;

  private:
    struct Texture {
        unsigned int name = 0;
        int width = 0;
        int height = 0;
        PixelFormat format = PixelFormat::Rgba8;
    };

    // The framebuffer the picture is kept in: a colour texture and a depth buffer.
    struct Target {
        unsigned int framebuffer = 0;
        unsigned int colour = 0;
        unsigned int depth = 0;
        int width = 0;
        int height = 0;
    };
    // Neighbouring commands drawn with one call.
    struct Draw {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        const DrawCommand* command = nullptr;
        ClipRect bounds;  // the pixels it can touch
    };

    GlesRenderBackend() = default;
    bool init();
    const Texture* find(TextureId texture) const;
    // Makes the target the size of the surface; false (and no target) when that cannot be done.
    bool resizeTarget(int width, int height);
    void deleteTarget();
    // Draws the list inside each of `areas` of the bound framebuffer; opaque commands first,
    // against depth, when the framebuffer has a depth buffer.
    void drawList(const DrawList& list, std::span<const ClipRect> areas, bool depthBuffer);
    // Groups the list's commands into draws_; true when one of them is opaque.
    bool groupDraws(const DrawList& list);
    void present();
    void warmUpCopy();
    void noteChanged(TextureId texture);

    unsigned int program_ = 0;
    unsigned int copyProgram_ = 0;  // copies the target to the window
    int copySamplerLocation_ = -1;
    unsigned int buffer_ = 0;
    std::size_t bufferVertices_ = 0;  // capacity of buffer_
    unsigned int presentBuffer_ = 0;  // the full-surface quad that copies the target
    unsigned int white_ = 0;
    int samplerLocation_ = -1;
    int alphaMaskLocation_ = -1;
    int depthLocation_ = -1;
    int maxTextureSize_ = 0;
    int maxRenderbufferSize_ = 0;
    bool windowKeepsPixels_ = false;
    bool newTexturesZeroed_ = false;
    bool windowHasDepth_ = false;
    Target target_;
    bool targetFailed_ = false;  // said once in the log; the window is drawn into directly
    DamageTracker damage_;
    std::vector<TextureId> changedTextures_;  // updated or destroyed since the last render()
    std::vector<Draw> draws_;
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextId_ = 1;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    std::vector<std::uint8_t> readRows_;
};

}  // namespace engine
