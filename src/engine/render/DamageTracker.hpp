// Finds where a frame's picture can differ from the last one's, by comparing their draw lists, so
// that a backend keeping its pixels between frames redraws only those few rectangles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <engine/render/RenderBackend.hpp>

namespace engine {

// The pixels a run of triangles' vertices can touch, in whole pixels of a surface of `width` x
// `height` (origin bottom-left), grown by a pixel each way so that rounding in the rasteriser
// never reaches outside, cut to the surface: 0 x 0 for none; the whole surface when a coordinate
// is not finite.
ClipRect pixelBounds(std::span<const Vertex> vertices, int width, int height);

// Up to maxRects rectangles of a surface to redraw. Each redrawn rectangle costs a pass over the
// draw list besides its pixels, so a rectangle added is merged with one it overlaps or lies near
// when their bounds cost no more than drawing both apart; when there are more than maxRects, the
// pair whose merging adds the fewest pixels is merged.
class Damage {
  public:
    static constexpr std::size_t maxRects = 8;
    // What one more pass costs, counted in pixels.
    static constexpr long long passPixels = 64 * 64;

    std::span<const ClipRect> rects() const { return {rects_.data(), count_}; }
    bool empty() const { return count_ == 0; }
    // The rectangle around every rectangle (0 x 0 when empty).
    ClipRect bounds() const;
    // Rectangles of no pixel are ignored.
    void add(const ClipRect& rect);
    void clear() { count_ = 0; }

  private:
    std::array<ClipRect, maxRects> rects_{};
    std::size_t count_ = 0;
};

// A pixel changes only if the sequence of triangles covering it changes. The lists are aligned
// by their common first and last triangles; between those, lists of equal length are compared
// triangle by triangle. The damage holds the bounds of every triangle that differs, as it was and
// as it is. A triangle differs when its vertices, its command's texture, clip or opacity differ,
// or when its texture's pixels changed since the last frame.
class DamageTracker {
  public:
    // The rectangles of `list`'s surface to redraw: the whole surface on the first frame, after
    // forget(), when the size or the clear colour changed and when a command's vertices lie
    // outside the list; none when nothing changed. `changedTextures` are the textures updated or
    // destroyed since the last call. Remembers `list` for the next call.
    const Damage& update(const DrawList& list, const std::vector<TextureId>& changedTextures);
    // The next update() redraws everything (the pixels kept were lost).
    void forget() { known_ = false; }

  private:
    // One triangle of a list: its first vertex and its command.
    struct Triangle {
        std::uint32_t firstVertex;
        std::uint32_t command;
    };

    DrawList previous_;
    std::vector<Triangle> previousTriangles_;
    std::vector<Triangle> triangles_;
    Damage damage_;
    bool known_ = false;
};

}  // namespace engine
