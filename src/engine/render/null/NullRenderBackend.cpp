/*
 * Keeps textures as plain byte arrays and the last draw list as a copy, with no graphics library
 * behind them. Texture calls change the stored bytes at once, so a test can compare pixels right
 * after a call.
 */
#include <algorithm>
#include <cstddef>

#include <engine/render/null/NullRenderBackend.hpp>

namespace engine {

TextureId NullRenderBackend::createTexture(int width, int height, const std::uint8_t* pixels,
                                           bool smooth, PixelFormat format) {
    // A negative size counts as 0: the texture then has no pixels but still gets an id.
    Texture texture{std::max(width, 0), std::max(height, 0), smooth, format, {}};
    const std::size_t bytes =
        static_cast<std::size_t>(texture.width) * texture.height * bytesPerPixel(format);
    if (pixels) {
        texture.pixels.assign(pixels, pixels + bytes);
    } else {
        texture.pixels.assign(bytes, 0);
    }
    const TextureId id = nextId_++;
    textures.emplace(id, std::move(texture));
    return id;
}

void NullRenderBackend::updateTexture(TextureId texture, int x, int y, int width, int height,
                                      const std::uint8_t* pixels) {
    auto it = textures.find(texture);
    if (it == textures.end() || !pixels) {
        return;
    }
    // Counted before clipping, so an update lying wholly outside the texture counts too.
    ++textureUpdates;
    Texture& target = it->second;
    const int left = std::max(x, 0);
    const int right = std::min(x + width, target.width);
    const int top = std::max(y, 0);
    const int bottom = std::min(y + height, target.height);
    // A negative width cast to size_t below would become a huge row length. An empty range of rows
    // needs no such test, as the loop then does not run.
    if (left >= right) {
        return;
    }
    const auto pixelBytes = static_cast<std::size_t>(bytesPerPixel(target.format));
    const std::size_t rowBytes = static_cast<std::size_t>(right - left) * pixelBytes;
    for (int row = top; row < bottom; ++row) {
        // The source keeps its full row width; only the start shifts. With x = -2, width 5 and a
        // texture 10 wide, columns 0 to 2 are written from source columns 2 to 4.
        const std::uint8_t* from =
            pixels + (static_cast<std::size_t>(row - y) * width + (left - x)) * pixelBytes;
        std::uint8_t* to = target.pixels.data() +
                           (static_cast<std::size_t>(row) * target.width + left) * pixelBytes;
        std::copy(from, from + rowBytes, to);
    }
}

void NullRenderBackend::destroyTexture(TextureId texture) {
    textures.erase(texture);
}

bool NullRenderBackend::render(const DrawList& list) {
    lastList.pixelWidth = list.pixelWidth;
    lastList.pixelHeight = list.pixelHeight;
    lastList.clear = list.clear;
    lastList.vertices.assign(list.vertices.begin(), list.vertices.end());
    lastList.commands.assign(list.commands.begin(), list.commands.end());
    ++frames;
    return false;
}

bool NullRenderBackend::readPixels(Image&) {
    return false;
}

}  // namespace engine
