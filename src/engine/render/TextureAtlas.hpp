// Packing many small pictures into a few large textures, so that neighbouring draws share one
// texture and the renderer merges them into one draw call.
//
// ShelfPacker lays rectangles out on shelves (rows as tall as their tallest picture), tallest
// first, on pages of at most maxSize x maxSize pixels, as few and as small as it can, and
// keeps `padding` pixels free around each rectangle. uploadPadded() copies a picture into its
// rectangle and repeats its border pixels into that padding, so that linear filtering at a
// picture's edge samples the picture's own edge, as clamping to the edge of a texture of its own
// would.
#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include <engine/render/RenderBackend.hpp>

namespace engine {

// A picture's place: its page and its pixels on that page, padding not included. Page -1: the
// picture does not fit on a page at all.
struct AtlasRect {
    int page = -1;
    int x = 0, y = 0;
    int width = 0, height = 0;
};

class ShelfPacker {
  public:
    ShelfPacker(int maxSize, int padding);

    // Places pictures of `sizes`, in that order in the result. Pages fill one after the other.
    // With `groups` (one number a picture), lower groups are placed first and the lowest takes as
    // few pages as it can, so that pictures drawn together can keep to one page while the others
    // fill the room left and the further pages.
    std::vector<AtlasRect> pack(std::span<const glm::ivec2> sizes,
                                std::span<const int> groups = {});
    // The size each page needs: the extent of what was placed on it, padding included.
    const std::vector<glm::ivec2>& pages() const { return pages_; }

  private:
    std::vector<AtlasRect> packAt(std::span<const glm::ivec2> sizes,
                                  std::span<const std::size_t> order, int pageWidth);

    int maxSize_;
    int padding_;
    std::vector<glm::ivec2> pages_;
};

// Copies the RGBA `picture` (exactly rect's size) into `rect` of the RGBA texture `page`, with
// its border repeated `padding` pixels outwards.
void uploadPadded(RenderBackend& backend, TextureId page, const AtlasRect& rect,
                  const Image& picture, int padding);

}  // namespace engine
