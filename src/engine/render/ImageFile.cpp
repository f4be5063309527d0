/*
 * Encodes RGBA8 images with stb_image_write, hands the finished bytes to writeFileAtomically, and
 * decodes PNG files with stb_image. The writers are stacked: writePng calls writePngAtomically,
 * which runs encodePng before it touches the disk, so an image that cannot be encoded leaves the
 * target as it was. isWholePng stands apart and decodes nothing, comparing only the first 8 and
 * last 12 bytes. The macros must come before the stb includes, as they make those headers define
 * their functions here, private to this translation unit.
 */
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION

#include <array>
#include <cstddef>
#include <memory>

#include <fcntl.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <engine/render/ImageFile.hpp>

namespace engine {

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The end chunk: no data, its type and its checksum.
constexpr std::array<unsigned char, 12> kEndChunk = {0,   0,   0,    0,    'I',  'E',
                                                     'N', 'D', 0xae, 0x42, 0x60, 0x82};

// `context` is the string encodePng passes in; appending keeps the result right in however many
// pieces the encoder delivers it.
void appendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// Whether the `size` bytes at `offset` of `fd` are `expected`.
template <std::size_t N>
bool holdsAt(int fd, off_t offset, const std::array<unsigned char, N>& expected) {
    std::array<unsigned char, N> read{};
    // A short read counts as a mismatch, as does a failed one (-1).
    return ::pread(fd, read.data(), N, offset) == static_cast<ssize_t>(N) && read == expected;
}

}  // namespace

std::optional<std::string> encodePng(const Image& image) {
    // The signs are tested first because a negative size would wrap when converted to size_t. A 2
    // x 3 image needs exactly 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return std::nullopt;
    }
    std::string bytes;
    if (stbi_write_png_to_func(&appendTo, &bytes, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        return std::nullopt;
    }
    return bytes;
}

bool writePngAtomically(const std::filesystem::path& file, const Image& image, std::string& error,
                        Durability durability) {
    const std::optional<std::string> png = encodePng(image);
    if (!png) {
        error = "the picture is empty or its pixels do not match its size";
        return false;
    }
    if (std::optional<std::string> failed = writeFileAtomically(file, *png, durability)) {
        error = std::move(*failed);
        return false;
    }
    return true;
}

bool writePng(const std::filesystem::path& file, const Image& image) {
    std::string ignored;
    return writePngAtomically(file, image, ignored);
}

bool isWholePng(const std::filesystem::path& file) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; the S_ISREG
    // test then rejects it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    // The order matters: the size must be known to be at least 20 before the end chunk's offset is
    // computed, or that offset could be negative. At exactly 20 bytes the chunk is looked for at
    // offset 8, right after the signature.
    const bool whole =
        ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size >= static_cast<off_t>(kSignature.size() + kEndChunk.size()) &&
        holdsAt(fd, 0, kSignature) &&
        holdsAt(fd, status.st_size - static_cast<off_t>(kEndChunk.size()), kEndChunk);
    ::close(fd);
    return whole;
}

std::optional<Image> readPng(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load(file.string().c_str(), &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels) {
        return std::nullopt;
    }
    Image image{width, height, {}};
    // The buffer has four bytes a pixel whatever the file stores, because stbi_load was asked for
    // 4 channels; `channels` receives the file's own count.
    image.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
    return image;
}

}  // namespace engine
