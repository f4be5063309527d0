// A render backend that draws nothing and keeps the state of every call, so that headless runs
// work without a display and tests can read what would have been drawn. It takes no draw list
// unless `recordDrawLists` is set: headless frames then skip building one.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <engine/render/RenderBackend.hpp>

namespace engine {

class NullRenderBackend final : public RenderBackend {
  public:
    struct Texture {
        int width = 0;
        int height = 0;
        bool smooth = true;
        PixelFormat format = PixelFormat::Rgba8;
        std::vector<std::uint8_t> pixels;  // rows from the top in `format`, updates applied
    };

    TextureId createTexture(int width, int height, const std::uint8_t* pixels, bool smooth = true,
                            PixelFormat format = PixelFormat::Rgba8) override;
    // Rectangles reaching outside the texture are clipped to it.
    void updateTexture(TextureId texture, int x, int y, int width, int height,
                       const std::uint8_t* pixels) override;
    void destroyTexture(TextureId texture) override;
    // Keeps a copy of the list in lastList (whether or not recordDrawLists is set); reports no
    // change, as there is no picture.
    bool render(const DrawList& list) override;
    bool consumesDrawList() const override { return recordDrawLists; }
    bool readPixels(Image& out) override;

    bool recordDrawLists = false;  // set by tests that read lastList

    std::map<TextureId, Texture> textures;  // the live textures
    int textureUpdates = 0;                 // updateTexture calls on live textures
    DrawList lastList;                      // a copy of the last list rendered
    int frames = 0;                         // render calls

  private:
    TextureId nextId_ = 1;
};

}  // namespace engine
