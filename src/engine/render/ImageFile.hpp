// Reading and writing PNG files of RGBA8 images (rows from the top).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <engine/render/RenderBackend.hpp>

namespace engine {

// False when the image is empty, its pixel count does not match its size, or the file cannot
// be written.
bool writePng(const std::filesystem::path& file, const Image& image);

// Writes the PNG beside `file` under a hidden temporary name, then renames it over `file`, so
// that a reader (or a later start after a crash) sees the old file, no file, or the whole new
// one, never a part. On failure nothing is left behind and `error` says why.
bool writePngAtomically(const std::filesystem::path& file, const Image& image, std::string& error);

// Any PNG, converted to RGBA8; nothing when the file is missing or not a readable PNG.
std::optional<Image> readPng(const std::filesystem::path& file);

}  // namespace engine
