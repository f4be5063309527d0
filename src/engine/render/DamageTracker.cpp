/*
 * Finds the parts of the surface that differ between one draw list and the next, as a few
 * rectangles to redraw. update() splits the list into triangles, compares them with those kept
 * from the previous call, and adds the pixel bounds of the differing ones to Damage, which merges
 * rectangles that are cheap to draw together. The tracker then keeps a copy of the list for the
 * next comparison, so the result holds only for a surface that shows the list of the previous
 * call.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include <engine/render/DamageTracker.hpp>

namespace engine {

namespace {

static_assert(sizeof(Vertex) == 5 * 4, "vertices compare as bytes: they have no padding");

// A device coordinate as a pixel edge of a surface `size` pixels across, rounded outwards by
// `grow` (-1 down, 1 up) and held within a pixel of the surface.
int pixelEdge(float device, float size, float grow) {
    // Device -1..1 maps to 0..size, and `grow` adds a whole pixel beyond the rounding: device 0 on
    // 100 pixels is 50, which gives 49 downwards and 51 upwards. The clamp comes before the cast
    // because a float outside int's range has no defined conversion.
    const float at = (device + 1.0f) * 0.5f * size;
    const float rounded = grow < 0 ? std::floor(at) + grow : std::ceil(at) + grow;
    return static_cast<int>(std::clamp(rounded, -1.0f, size + 1.0f));
}

long long area(const ClipRect& rect) {
    return static_cast<long long>(rect.width) * rect.height;
}

ClipRect unite(const ClipRect& a, const ClipRect& b) {
    const int left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.x + a.width, b.x + b.width) - left,
            std::max(a.y + a.height, b.y + b.height) - bottom};
}

// What merging two rectangles adds to drawing them apart, in pixels (negative: it saves).
long long mergeCost(const ClipRect& a, const ClipRect& b) {
    // Two 10x10 squares with a gap of 10 between them unite to 30x10: 300 - 100 - 100 leaves 100
    // extra pixels, so merging pays once passPixels is at least 100.
    return area(unite(a, b)) - area(a) - area(b) - Damage::passPixels;
}

}  // namespace

ClipRect pixelBounds(std::span<const Vertex> vertices, int width, int height) {
    const ClipRect surface{0, 0, std::max(width, 0), std::max(height, 0)};
    if (vertices.empty()) {
        return {};
    }
    float left = vertices[0].x, right = left, bottom = vertices[0].y, top = bottom;
    for (const Vertex& v : vertices) {
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        bottom = std::min(bottom, v.y);
        top = std::max(top, v.y);
    }
    // A bound that is not finite has no pixel edge, so the whole surface is taken: redrawing too
    // much is correct, too little is not.
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(bottom) ||
        !std::isfinite(top)) {
        return surface;
    }
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    ClipRect rect{pixelEdge(left, w, -1.0f), pixelEdge(bottom, h, -1.0f), 0, 0};
    rect.width = pixelEdge(right, w, 1.0f) - rect.x;
    rect.height = pixelEdge(top, h, 1.0f) - rect.y;
    return rect.intersect(surface);
}

ClipRect Damage::bounds() const {
    if (count_ == 0) {
        return {};
    }
    // Starts from a real rectangle, since uniting with an empty one at 0,0 would stretch the
    // result to that corner.
    ClipRect all = rects_[0];
    for (std::size_t i = 1; i < count_; ++i) {
        all = unite(all, rects_[i]);
    }
    return all;
}

void Damage::add(const ClipRect& rect) {
    if (rect.width <= 0 || rect.height <= 0) {
        return;
    }
    // Absorb every rectangle that is no dearer to draw together with this one; what is absorbed
    // can make further ones worth absorbing.
    ClipRect added = rect;
    for (std::size_t i = 0; i < count_;) {
        if (mergeCost(rects_[i], added) <= 0) {
            added = unite(rects_[i], added);
            // The last rectangle fills the gap, as their order has no meaning. The search then
            // restarts because `added` has grown; it ends because each restart leaves one
            // rectangle fewer.
            rects_[i] = rects_[--count_];
            i = 0;
        } else {
            ++i;
        }
    }
    if (count_ < maxRects) {
        rects_[count_++] = added;
        return;
    }
    // Full: the pair that adds the fewest pixels goes as one, and the rest stay.
    std::array<ClipRect, maxRects + 1> all{};
    std::copy(rects_.begin(), rects_.end(), all.begin());
    all[maxRects] = added;
    std::size_t first = 0, second = 1;
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            // On a tie the pair found first stays.
            if (mergeCost(all[i], all[j]) < mergeCost(all[first], all[second])) {
                first = i;
                second = j;
            }
        }
    }
    count_ = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i != first && i != second) {
            rects_[count_++] = all[i];
        }
    }
    // Of maxRects + 1 rectangles two were left out, so maxRects - 1 are stored and this call finds
    // room without coming back to the full case.
    add(unite(all[first], all[second]));
}

// The returned damage is the tracker's own and is overwritten by the next call.
const Damage& DamageTracker::update(const DrawList& list,
                                    const std::vector<TextureId>& changedTextures) {
    // Lists each triangle in drawing order; false when a command's vertices lie outside the list.
    auto listTriangles = [](const DrawList& from, std::vector<Triangle>& out) {
        out.clear();
        for (std::uint32_t c = 0; c < from.commands.size(); ++c) {
            const DrawCommand& command = from.commands[c];
            // The first test keeps the subtraction in the second from wrapping below zero.
            if (command.firstVertex > from.vertices.size() ||
                command.vertexCount > from.vertices.size() - command.firstVertex) {
                return false;
            }
            // Vertices left over after the last whole triangle are ignored: 7 vertices give
            // triangles at 0 and 3.
            for (std::uint32_t v = 0; v + 3 <= command.vertexCount; v += 3) {
                out.push_back({command.firstVertex + v, c});
            }
        }
        return true;
    };
    const bool listed = listTriangles(list, triangles_);

    damage_.clear();
    // With nothing comparable to go by, or with a new size or clear colour, every pixel may
    // differ.
    if (!known_ || !listed || list.pixelWidth != previous_.pixelWidth ||
        list.pixelHeight != previous_.pixelHeight || list.clear != previous_.clear) {
        damage_.add({0, 0, list.pixelWidth, list.pixelHeight});
    } else {
        // A texture whose content changed makes its triangles differ even when their vertices are
        // equal.
        auto same = [&](const Triangle& before, const Triangle& after) {
            const DrawCommand& a = previous_.commands[before.command];
            const DrawCommand& b = list.commands[after.command];
            return a.texture == b.texture && a.clip == b.clip && a.opaque == b.opaque &&
                   std::find(changedTextures.begin(), changedTextures.end(), b.texture) ==
                       changedTextures.end() &&
                   std::memcmp(&previous_.vertices[before.firstVertex],
                               &list.vertices[after.firstVertex], 3 * sizeof(Vertex)) == 0;
        };
        const std::size_t before = previousTriangles_.size(), after = triangles_.size();
        std::size_t head = 0;
        while (head < before && head < after && same(previousTriangles_[head], triangles_[head])) {
            ++head;
        }
        std::size_t tail = 0;
        // The tail stops where the head ended, so no triangle is matched twice. With one triangle
        // inserted at index 2 of 5, head is 2 and tail 3: no old triangle is left over, and only
        // new triangle 2 is added.
        while (tail < before - head && tail < after - head &&
               same(previousTriangles_[before - 1 - tail], triangles_[after - 1 - tail])) {
            ++tail;
        }
        auto addTriangle = [&](const DrawList& from, const Triangle& t) {
            ClipRect rect =
                pixelBounds({&from.vertices[t.firstVertex], 3}, list.pixelWidth, list.pixelHeight);
            if (const std::optional<ClipRect>& clip = from.commands[t.command].clip) {
                rect = rect.intersect(*clip);
            }
            damage_.add(rect);
        };
        auto addOld = [&](const Triangle& t) { addTriangle(previous_, t); };
        auto addNew = [&](const Triangle& t) { addTriangle(list, t); };
        // With equal counts the triangles pair up by index, so unchanged ones between two changes
        // add nothing. A changed one adds its old place, to be cleared of it, and its new place,
        // to be drawn. With unequal counts the indices no longer match, and everything between
        // head and tail is added.
        if (before == after) {
            for (std::size_t i = head; i < before - tail; ++i) {
                if (!same(previousTriangles_[i], triangles_[i])) {
                    addOld(previousTriangles_[i]);
                    addNew(triangles_[i]);
                }
            }
        } else {
            for (std::size_t i = head; i < before - tail; ++i) {
                addOld(previousTriangles_[i]);
            }
            for (std::size_t i = head; i < after - tail; ++i) {
                addNew(triangles_[i]);
            }
        }
    }

    previous_.pixelWidth = list.pixelWidth;
    previous_.pixelHeight = list.pixelHeight;
    previous_.clear = list.clear;
    previous_.vertices.assign(list.vertices.begin(), list.vertices.end());
    previous_.commands.assign(list.commands.begin(), list.commands.end());
    // The triangles index into the vertices and commands just copied, so both must be replaced
    // together; the swap also keeps the old buffer for reuse.
    std::swap(previousTriangles_, triangles_);
    // A list that could not be split fully is no basis for comparison, so the next call damages
    // the whole surface too.
    known_ = listed;
    return damage_;
}

}  // namespace engine
