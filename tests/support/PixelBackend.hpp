// A drawing backend that keeps pixels, for tests of what reads the screen back: it records like
// the null backend and "draws" every frame as one solid colour of the frame's size.
#pragma once

#include <cstdint>

#include <engine/render/null/NullRenderBackend.hpp>

namespace testsupport {

class PixelBackend final : public engine::RenderBackend {
  public:
    engine::TextureId createTexture(
        int width, int height, const std::uint8_t* pixels, bool smooth = true,
        engine::PixelFormat format = engine::PixelFormat::Rgba8) override {
        return recorded.createTexture(width, height, pixels, smooth, format);
    }
    void updateTexture(engine::TextureId texture, int x, int y, int width, int height,
                       const std::uint8_t* pixels) override {
        recorded.updateTexture(texture, x, y, width, height, pixels);
    }
    void destroyTexture(engine::TextureId texture) override { recorded.destroyTexture(texture); }
    bool render(const engine::DrawList& list) override {
        recorded.render(list);
        width_ = list.pixelWidth;
        height_ = list.pixelHeight;
        return true;
    }
    bool readPixels(engine::Image& out) override {
        if (width_ <= 0 || height_ <= 0) {
            return false;
        }
        out.width = width_;
        out.height = height_;
        out.rgba.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
        for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
            out.rgba[i] = 200;
            out.rgba[i + 1] = 120;
            out.rgba[i + 2] = 40;
            out.rgba[i + 3] = 255;
        }
        return true;
    }

    engine::NullRenderBackend recorded;

  private:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace testsupport
