// Turning the bytes of a downloaded picture (PNG or JPEG) into an RGBA8 image, with limits, since
// the bytes come from a server and may be anything.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <engine/render/RenderBackend.hpp>

namespace engine {

// Larger pictures are refused: a small file can claim a huge size, and the RGBA copy of one
// would take hundreds of megabytes.
inline constexpr int kMaxPictureSide = 4096;

struct DecodedPicture {
    std::optional<Image> image;  // rows from the top
    std::string error;           // why there is no image
};

DecodedPicture decodePicture(std::span<const std::uint8_t> bytes);

}  // namespace engine
