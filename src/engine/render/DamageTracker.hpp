// Finds where a frame's picture can differ from the last one's, by comparing their draw lists, so
// that a backend keeping its pixels between frames redraws only that rectangle.
#pragma once

#include <cstdint>
#include <vector>

#include <engine/render/RenderBackend.hpp>

namespace engine {

// A pixel changes only if the sequence of triangles covering it changes. The lists are aligned
// by their common first and last triangles; between those, lists of equal length are compared
// triangle by triangle. The damage is the bounds of every triangle that differs, as it was and
// as it is. A triangle differs when its vertices, its command's texture, clip or opacity differ,
// or when its texture's pixels changed since the last frame.
class DamageTracker {
  public:
    // The rectangle of `list`'s surface (origin bottom-left) to redraw: the whole surface on the
    // first frame, after forget(), when the size or the clear colour changed and when a command's
    // vertices lie outside the list; 0 x 0 when nothing changed. `changedTextures` are the textures
    // updated or destroyed since the last call. Remembers `list` for the next call.
    ClipRect update(const DrawList& list, const std::vector<TextureId>& changedTextures);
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
    bool known_ = false;
};

}  // namespace engine
