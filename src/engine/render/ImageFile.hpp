// Reading and writing PNG files of RGBA8 images (rows from the top).
#pragma once

#include <filesystem>
#include <optional>

#include <engine/render/RenderBackend.hpp>

namespace engine {

// False when the image is empty, its pixel count does not match its size, or the file cannot
// be written.
bool writePng(const std::filesystem::path& file, const Image& image);

// Any PNG, converted to RGBA8; nothing when the file is missing or not a readable PNG.
std::optional<Image> readPng(const std::filesystem::path& file);

}  // namespace engine
