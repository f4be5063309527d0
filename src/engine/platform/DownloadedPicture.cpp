// A decoder of its own (static, so it does not meet the one that reads the game's PNG files):
// downloaded pictures may also be JPEG.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO

#include <climits>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include <stb_image.h>

#include <engine/platform/DownloadedPicture.hpp>

namespace engine {

// Checks run from cheap to costly: length, then the size in the header, then the full decode. Each
// failure returns no image and a text saying why.
DecodedPicture decodePicture(std::span<const std::uint8_t> bytes) {
    // stb_image takes the length as an int, so a longer buffer could not be described to it.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return {std::nullopt, "not a PNG or JPEG picture"};
    }
    const auto length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads the dimensions without decoding the pixels, so an oversized picture is refused before
    // memory for it is taken.
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        return {std::nullopt, "not a PNG or JPEG picture"};
    }
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        return {std::nullopt, "the picture is " + std::to_string(width) + " x " +
                                  std::to_string(height) + " pixels; at most " +
                                  std::to_string(kMaxPictureSide) + " on a side are shown"};
    }
    // The 4 asks for RGBA whatever the file holds; `channels` still receives the file's own count.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4),
        &stbi_image_free);
    if (!pixels) {
        return {std::nullopt,
                std::string("the picture cannot be decoded: ") + stbi_failure_reason()};
    }
    Image image{width, height, {}};
    // The cast comes first so that the product is computed in size_t; a 4096 x 4096 picture takes
    // 67,108,864 bytes.
    image.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
    return {std::move(image), {}};
}

}  // namespace engine
