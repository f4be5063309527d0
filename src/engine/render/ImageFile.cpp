/*
 * Converts between RGBA8 images in memory and PNG files through the stb libraries, whose
 * implementations are compiled into this translation unit with internal linkage. The atomic write
 * goes through the plain one, so both refuse the same images, and reading forces four channels
 * whatever the file holds.
 */
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION

#include <cstddef>
#include <memory>
#include <system_error>

#include <stb_image.h>
#include <stb_image_write.h>

#include <engine/render/ImageFile.hpp>

namespace engine {

bool writePng(const std::filesystem::path& file, const Image& image) {
    // A 2 x 3 image must hold 2 * 3 * 4 = 24 bytes; stb is given only a pointer, so a shorter
    // buffer would be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return false;
    }
    return stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}

bool writePngAtomically(const std::filesystem::path& file, const Image& image, std::string& error) {
    const std::filesystem::path partial =
        file.parent_path() / ("." + file.filename().string() + ".part");
    std::error_code failed;
    if (!writePng(partial, image)) {
        std::filesystem::remove(partial, failed);
        error = "the picture cannot be written";
        return false;
    }
    std::filesystem::rename(partial, file, failed);
    if (failed) {
        // A second code keeps the rename's reason in `failed` for the message.
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        error = failed.message();
        return false;
    }
    return true;
}

std::optional<Image> readPng(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // stb allocates the pixels, so they are released with its own function on every way out.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load(file.string().c_str(), &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels) {
        return std::nullopt;
    }
    Image image{width, height, {}};
    image.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
    return image;
}

}  // namespace engine
