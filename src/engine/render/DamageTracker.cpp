/*
 * Compares two draw lists triangle by triangle and returns one rectangle around what differs. Each
 * update() lists the new triangles, trims the start and end they share with the old ones, and
 * passes what differs between, old and new, to Bounds, which unites it in pixels. It then stores
 * the list for the next call, so the damage is relative to the previous update(), whether or not
 * that frame was drawn.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include <engine/render/DamageTracker.hpp>

namespace engine {

namespace {

static_assert(sizeof(Vertex) == 5 * 4, "vertices compare as bytes: they have no padding");

// The bounds, in whole pixels, of the triangles added, grown by a pixel on each side so that
// rounding in the rasteriser never reaches outside them.
class Bounds {
  public:
    explicit Bounds(const DrawList& surface)
        : width_(static_cast<float>(surface.pixelWidth)),
          height_(static_cast<float>(surface.pixelHeight)) {}

    void add(const Vertex* v, const std::optional<ClipRect>& clip) {
        float left = v[0].x, right = v[0].x, bottom = v[0].y, top = v[0].y;
        for (int i = 1; i < 3; ++i) {
            left = std::min(left, v[i].x);
            right = std::max(right, v[i].x);
            bottom = std::min(bottom, v[i].y);
            top = std::max(top, v[i].y);
        }
        if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(bottom) ||
            !std::isfinite(top)) {
            whole_ = true;
            return;
        }
        ClipRect rect{pixel(left, width_, -1.0f), pixel(bottom, height_, -1.0f), 0, 0};
        rect.width = pixel(right, width_, 1.0f) - rect.x;
        rect.height = pixel(top, height_, 1.0f) - rect.y;
        if (clip) {
            rect = rect.intersect(*clip);
        }
        // A triangle with nothing left inside its clip cannot change a pixel, so it must not widen
        // the bounds.
        if (rect.width <= 0 || rect.height <= 0) {
            return;
        }
        if (empty_) {
            rect_ = rect;
            empty_ = false;
            return;
        }
        // The far edges are worked out before rect_.x and rect_.y move, as they count from the old
        // corner: 10..20 joined with 5..12 gives x = 5 and a width of 20 - 5 = 15.
        const int x1 = std::max(rect_.x + rect_.width, rect.x + rect.width);
        const int y1 = std::max(rect_.y + rect_.height, rect.y + rect.height);
        rect_.x = std::min(rect_.x, rect.x);
        rect_.y = std::min(rect_.y, rect.y);
        rect_.width = x1 - rect_.x;
        rect_.height = y1 - rect_.y;
    }

    // The bounds cut to the surface.
    ClipRect rect() const {
        const ClipRect surface{0, 0, static_cast<int>(width_), static_cast<int>(height_)};
        if (whole_) {
            return surface;
        }
        return empty_ ? ClipRect{} : rect_.intersect(surface);
    }

  private:
    // A device coordinate as a pixel edge, rounded outwards by `grow` (-1 down, 1 up) and held
    // within a pixel of the surface.
    static int pixel(float device, float size, float grow) {
        // Maps -1..1 to 0..size. On a surface 100 wide, 0.25 gives 62.5, which becomes 61 as a
        // left edge and 64 as a right one.
        const float at = (device + 1.0f) * 0.5f * size;
        const float rounded = grow < 0 ? std::floor(at) + grow : std::ceil(at) + grow;
        // The clamp comes before the cast, because converting a float too large for an int is
        // undefined.
        return static_cast<int>(std::clamp(rounded, -1.0f, size + 1.0f));
    }

    float width_;
    float height_;
    ClipRect rect_;
    bool empty_ = true;
    bool whole_ = false;
};

}  // namespace

ClipRect DamageTracker::update(const DrawList& list,
                               const std::vector<TextureId>& changedTextures) {
    // Lists each triangle in drawing order; false when a command's vertices lie outside the list.
    auto listTriangles = [](const DrawList& from, std::vector<Triangle>& out) {
        out.clear();
        for (std::uint32_t c = 0; c < from.commands.size(); ++c) {
            const DrawCommand& command = from.commands[c];
            // Comparing with what remains after firstVertex avoids a sum that could wrap round and
            // pass.
            if (command.firstVertex > from.vertices.size() ||
                command.vertexCount > from.vertices.size() - command.firstVertex) {
                return false;
            }
            // One or two vertices left over at the end of a command form no triangle and are
            // skipped.
            for (std::uint32_t v = 0; v + 3 <= command.vertexCount; v += 3) {
                out.push_back({command.firstVertex + v, c});
            }
        }
        return true;
    };
    const bool listed = listTriangles(list, triangles_);

    ClipRect damage{0, 0, std::max(list.pixelWidth, 0), std::max(list.pixelHeight, 0)};
    if (known_ && listed && list.pixelWidth == previous_.pixelWidth &&
        list.pixelHeight == previous_.pixelHeight && list.clear == previous_.clear) {
        auto same = [&](const Triangle& before, const Triangle& after) {
            const DrawCommand& a = previous_.commands[before.command];
            const DrawCommand& b = list.commands[after.command];
            // Vertices compare as bytes, so 0.0 and -0.0 count as different: that may cost a
            // redraw but does not miss a change.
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
        // The tail stops where the head ended, so no triangle is counted in both. Going from three
        // equal triangles to two, the head takes 2 and the tail 0, which leaves one old triangle
        // as damage.
        while (tail < before - head && tail < after - head &&
               same(previousTriangles_[before - 1 - tail], triangles_[after - 1 - tail])) {
            ++tail;
        }
        Bounds bounds(list);
        auto addOld = [&](const Triangle& t) {
            bounds.add(&previous_.vertices[t.firstVertex], previous_.commands[t.command].clip);
        };
        auto addNew = [&](const Triangle& t) {
            bounds.add(&list.vertices[t.firstVertex], list.commands[t.command].clip);
        };
        // With equal counts an index pairs an old triangle with its successor, so matching pairs
        // in the middle add nothing. With unequal counts the indices no longer correspond, and the
        // whole middle of both lists counts.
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
        damage = bounds.rect();
    }

    previous_.pixelWidth = list.pixelWidth;
    previous_.pixelHeight = list.pixelHeight;
    previous_.clear = list.clear;
    previous_.vertices.assign(list.vertices.begin(), list.vertices.end());
    previous_.commands.assign(list.commands.begin(), list.commands.end());
    // The triangles index into previous_, so the two must be replaced together; swapping keeps
    // both buffers for reuse.
    std::swap(previousTriangles_, triangles_);
    // A list that failed the check leaves its triangles incomplete. known_ is then false, so the
    // next call redraws everything instead of following them.
    known_ = listed;
    return damage;
}

}  // namespace engine
