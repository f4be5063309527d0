// Reading and writing PNG files of RGBA8 images (rows from the top). A PNG is encoded in memory
// and written as writeFileAtomically writes, so a full disk or a planted link never leaves a
// picture cut short or written anywhere but its own name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <engine/render/RenderBackend.hpp>
#include <engine/store/AtomicFile.hpp>

namespace engine {

// The PNG file of `image`; nothing when the image is empty or its pixel count does not match its
// size.
std::optional<std::string> encodePng(const Image& image);

// Replaces `file` by the PNG of `image` through a temporary file renamed over it (a link at
// `file` is replaced, never followed), so that a reader (or a later start after a crash) sees the
// old file, no file, or the whole new one, never a part. On failure nothing is left behind and
// `error` says why.
bool writePngAtomically(const std::filesystem::path& file, const Image& image, std::string& error,
                        Durability durability = Durability::Durable);
// writePngAtomically, for a caller that needs no reason.
bool writePng(const std::filesystem::path& file, const Image& image);

// Whether `file` is a regular file (not a link) that starts with the PNG signature and ends with
// the end chunk: what a whole written PNG is, and what a write cut short is not.
bool isWholePng(const std::filesystem::path& file);

// Any PNG, converted to RGBA8; nothing when the file is missing or not a readable PNG.
std::optional<Image> readPng(const std::filesystem::path& file);

}  // namespace engine
