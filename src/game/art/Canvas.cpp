/*
 * Rasterises antialiased shapes into an RGBA byte image with straight alpha. The basic shapes
 * scale their design coordinates to pixels once and give paint a bounding box and a signed
 * distance; paint turns distance into coverage and mixes the fill into the image. Circle, box and
 * curvedArrow are built from other shapes and therefore pass on unscaled design units. All drawing
 * changes the same image, so the order of calls matters: an eraser or a fade affects only what is
 * already there.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include <game/art/Canvas.hpp>

namespace game::art {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

std::uint8_t toByte(float value) {
    // Clamps first, then adds a half so that the cast rounds to nearest: 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A point on a circle at an angle counter-clockwise on screen (the canvas' y points down).
glm::vec2 onCircle(glm::vec2 centre, float radius, float degrees) {
    const float a = degrees * kRadiansPerDegree;
    // The sine is negated because y points down: 90 degrees lands straight above the centre.
    return centre + radius * glm::vec2(std::cos(a), -std::sin(a));
}

// Composites `color` at opacity `a` (0..1) over a pixel that is neither bare nor `a` opaque
// (straight alpha).
void blend(std::uint8_t* p, engine::Color color, float a) {
    // Over an opaque pixel the result stays opaque, so the alpha byte is left alone and no
    // division is needed. Nothing clamps here, so the colour's components must lie in 0..1.
    if (p[3] == 255) {
        const float keep = (1.0f - a) / 255.0f;
        p[0] = static_cast<std::uint8_t>((color.r * a + p[0] * keep) * 255.0f + 0.5f);
        p[1] = static_cast<std::uint8_t>((color.g * a + p[1] * keep) * 255.0f + 0.5f);
        p[2] = static_cast<std::uint8_t>((color.b * a + p[2] * keep) * 255.0f + 0.5f);
        return;
    }
    const float da = p[3] / 255.0f;
    // Colours are weighted by their share of the resulting opacity. With both opacities at 0.5 the
    // result is 0.75, and the new colour gets two thirds, the old one third. The opacity passed in
    // must be above zero, or the divisions below would be by zero over a bare pixel; both callers
    // check this.
    const float outA = a + da * (1.0f - a);
    const float keep = da * (1.0f - a) / (255.0f * outA);
    const float add = a / outA;
    p[0] = toByte(color.r * add + p[0] * keep);
    p[1] = toByte(color.g * add + p[1] * keep);
    p[2] = toByte(color.b * add + p[2] * keep);
    p[3] = toByte(outA);
}

}  // namespace

// The heights are in design pixels, like shape coordinates, because paint divides its pixel rows
// by the scale before asking for the colour.
Fill Fill::vertical(engine::Color top, engine::Color bottom, float y0, float y1) {
    Fill fill(top);
    fill.bottom_ = bottom;
    fill.y0_ = y0;
    fill.y1_ = y1;
    return fill;
}

Fill Fill::eraser() {
    // The black never reaches a pixel: for an eraser, paint only lowers opacity by the coverage.
    Fill fill(engine::Color{0, 0, 0, 1});
    fill.erases_ = true;
    return fill;
}

engine::Color Fill::at(float y) const {
    // A solid fill keeps both heights at 0 and returns here, which also avoids dividing by an
    // empty range.
    if (y1_ <= y0_) {
        return top_;
    }
    const float t = std::clamp((y - y0_) / (y1_ - y0_), 0.0f, 1.0f);
    return {top_.r + (bottom_.r - top_.r) * t, top_.g + (bottom_.g - top_.g) * t,
            top_.b + (bottom_.b - top_.b) * t, top_.a + (bottom_.a - top_.a) * t};
}

Canvas::Canvas(int width, int height) {
    image_.width = width;
    image_.height = height;
    // Zero opacity is what paint takes as bare, so a new canvas starts fully bare.
    image_.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

Canvas::Canvas(glm::vec2 design, float scale) : scale_(scale) {
    const glm::ivec2 pixels = pixelsFor(design, scale);
    image_.width = pixels.x;
    image_.height = pixels.y;
    image_.rgba.assign(static_cast<std::size_t>(pixels.x) * static_cast<std::size_t>(pixels.y) * 4,
                       0);
}

glm::ivec2 Canvas::pixelsFor(glm::vec2 design, float scale) {
    // Rounds to the nearest pixel rather than down: 96 at scale 0.33 is 31.68 and gives 32. The
    // floor of 1 keeps a tiny scale from producing an empty image.
    return {std::max(1, static_cast<int>(std::lround(design.x * scale))),
            std::max(1, static_cast<int>(std::lround(design.y * scale)))};
}

// The caller must keep x and y inside the image, as no range is checked; drawOver clips before it
// asks.
engine::Color Canvas::pixel(int x, int y) const {
    const std::uint8_t* p =
        &image_.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                      static_cast<std::size_t>(x)) *
                     4];
    return engine::Color::rgb(p[0], p[1], p[2], p[3] / 255.0f);
}

// Works in pixels throughout; only the fill is looked up in design units. Each row is split into
// the span that the shape is known to cover, filled directly, and the remaining pixels, where the
// distance is measured at the pixel's centre.
template <class Distance, class Inside>
void Canvas::paint(float x0, float y0, float x1, float y1, float soften, const Fill& fill,
                   const Distance& distance, const Inside& inside) {
    // Coverage falls in a straight line from 1 at this distance inside the outline to 0 at the
    // same distance outside, and is one half on the outline. Without softening the ramp is one
    // pixel wide; with a softening of 9.5 it is 20 wide, and a point 5 outside gets 0.25.
    const float edge = 0.5f + soften;
    const float ramp = 1.0f / (2.0f * edge);
    // Bare pixels up to a pixel and a half beyond the edge, diagonal neighbours included, take
    // the colour.
    const float halo = -1.5f * ramp;
    // Must exceed the halo's extra pixel and a half, otherwise the box would cut off some of the
    // pixels that should take the colour.
    const float reach = edge + 2.0f;
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - reach)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - reach)));
    const int ix1 = std::min(image_.width, static_cast<int>(std::ceil(x1 + reach)));
    const int iy1 = std::min(image_.height, static_cast<int>(std::ceil(y1 + reach)));
    for (int y = iy0; y < iy1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // Fills vary only with height, so one colour and its bytes serve the whole row.
        const engine::Color color = fill.at(py / scale_);
        const std::uint8_t solid[3] = {toByte(color.r), toByte(color.g), toByte(color.b)};
        std::uint8_t* row =
            &image_.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) * 4];
        auto cover = [&](int x, float coverage) {
            std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            const float a = color.a * coverage;
            if (fill.erases()) {
                // Only the opacity drops, by coverage alone. The colour bytes stay, so the rim of
                // a cut keeps its own colour under filtering, and a pixel erased to zero counts as
                // bare for later shapes.
                p[3] = toByte(p[3] / 255.0f * (1.0f - coverage));
            } else if (a >= 1.0f || p[3] == 0) {
                // Opaque paint and bare pixels, most of every shape, need no mixing.
                std::copy(solid, solid + 3, p);
                p[3] = toByte(a);
            } else if (a > 0.0f) {
                blend(p, color, a);
            }
        };
        // Pixels whose centres lie in the covered span.
        const auto [left, right] = inside(py);
        // A span from 2.3 to 6.8 gives pixels 2 to 6, whose centres run from 2.5 to 6.5. The empty
        // span {0, -1} makes both ends equal, so nothing is filled directly.
        const int in0 = std::clamp(static_cast<int>(std::ceil(left - 0.5f)), ix0, ix1);
        const int in1 = std::clamp(static_cast<int>(std::floor(right - 0.5f)) + 1, in0, ix1);
        for (int x = ix0; x < ix1; ++x) {
            if (x == in0 && in1 > in0) {
                // An opaque fill replaces whatever was there, so four bytes are copied without
                // looking at the old pixel.
                if (color.a >= 1.0f && !fill.erases()) {
                    const std::uint8_t opaque[4] = {solid[0], solid[1], solid[2], 255};
                    for (std::uint8_t* p = row + static_cast<std::size_t>(x) * 4; x < in1;
                         ++x, p += 4) {
                        std::memcpy(p, opaque, 4);
                    }
                }
                // After an opaque fill x has already reached the end of the span, so this loop
                // does work only for translucent fills and erasers.
                for (; x < in1; ++x) {
                    cover(x, 1.0f);
                }
                // The span can run to the right end of the box; going on from there would measure
                // and paint a pixel beyond it.
                if (x == ix1) {
                    break;
                }
            }
            const float coverage =
                std::min(0.5f - distance(static_cast<float>(x) + 0.5f, py) * ramp, 1.0f);
            if (coverage > 0.0f) {
                cover(x, coverage);
            } else if (coverage > halo && !fill.erases()) {
                std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
                // Opacity stays zero, so the pixel remains invisible and still counts as bare.
                // Pixels already painted keep their colour.
                if (p[3] == 0) {
                    std::copy(solid, solid + 3, p);
                }
            }
        }
    }
}

template <class Distance>
void Canvas::paint(float x0, float y0, float x1, float y1, float soften, const Fill& fill,
                   const Distance& distance) {
    // The span is empty in each row, so every pixel of the box is measured. This suits shapes that
    // offer no cheap covered span.
    paint(x0, y0, x1, y1, soften, fill, distance,
          [](float) { return std::pair<float, float>(0.0f, -1.0f); });
}

void Canvas::roundedRect(float x0, float y0, float x1, float y1, float radius, const Fill& fill,
                         float soften) {
    x0 *= scale_, y0 *= scale_, x1 *= scale_, y1 *= scale_;
    radius *= scale_, soften *= scale_;
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
    // The radius is limited to half the shorter side, beyond which the corners would overlap. An
    // oversized radius therefore gives round ends.
    const float r = std::min({radius, hx, hy});
    // The box shrunk by the edge's half width holds the pixels the shape covers fully.
    const float edge = 0.5f + soften;
    const float ix = hx - edge, iy = hy - edge, ir = std::max(r - edge, 0.0f);
    paint(
        x0, y0, x1, y1, soften, fill,
        [=](float x, float y) {
            // Measures from the centre of the nearest corner's curve. For a box 100 by 60 with
            // radius 10, a point 5 right of the right side at mid height has qx = 55 - 40 = 15 and
            // qy = -20, so the result is 15 - 10 = 5. Inside, the larger of the two negative
            // values takes over.
            const float qx = std::abs(x - cx) - (hx - r);
            const float qy = std::abs(y - cy) - (hy - r);
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
        },
        [=](float y) {
            const float qy = std::abs(y - cy) - (iy - ir);
            // A shape narrower than its own blur, or a row outside the shrunken box, has no fully
            // covered pixels.
            if (ix <= 0.0f || qy >= ir) {
                return std::pair<float, float>(0.0f, -1.0f);
            }
            // In the corner rows the span narrows along the curve: with ix 50, ir 10 and qy 6 the
            // half width is 40 + 8 = 48. In the rows between the corners it is simply ix.
            const float half = ix - ir + (qy > 0.0f ? std::sqrt(ir * ir - qy * qy) : ir);
            return std::pair<float, float>(cx - half, cx + half);
        });
}

void Canvas::circle(float cx, float cy, float radius, const Fill& fill, float soften) {
    // A rounded box whose radius equals its half sides is a circle, and this way it also gets the
    // fast covered span.
    roundedRect(cx - radius, cy - radius, cx + radius, cy + radius, radius, fill, soften);
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, const Fill& fill, float soften) {
    cx *= scale_, cy *= scale_, rx *= scale_, ry *= scale_, soften *= scale_;
    // A close approximation of the distance, exact on the axes and plenty for antialiasing.
    paint(cx - rx, cy - ry, cx + rx, cy + ry, soften, fill, [=](float x, float y) {
        const float ux = (x - cx) / rx, uy = (y - cy) / ry;
        const float k0 = std::sqrt(ux * ux + uy * uy);
        const float k1 = std::sqrt(ux * ux / (rx * rx) + uy * uy / (ry * ry));
        // The centre makes both factors zero, so its depth is given directly. Elsewhere, 12 along
        // an axis of radius 10 gives 1.2 * 0.2 / 0.12 = 2, the true distance. Both radii must be
        // above zero.
        return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
    });
}

void Canvas::ring(float cx, float cy, float radius, float thickness, const Fill& fill,
                  float soften) {
    cx *= scale_, cy *= scale_, radius *= scale_, thickness *= scale_, soften *= scale_;
    const float outer = radius + thickness * 0.5f;
    paint(cx - outer, cy - outer, cx + outer, cy + outer, soften, fill, [=](float x, float y) {
        // Distance from the centre line less half the thickness: for radius 80 and thickness 14, a
        // point 90 out is 10 - 7 = 3 outside.
        return std::abs(length(x - cx, y - cy) - radius) - thickness * 0.5f;
    });
}

void Canvas::arc(float cx, float cy, float radius, float thickness, float fromDegrees,
                 float toDegrees, const Fill& fill) {
    cx *= scale_, cy *= scale_, radius *= scale_, thickness *= scale_;
    const float low = std::min(fromDegrees, toDegrees);
    // More than a full turn adds nothing, so the sweep stops at 360.
    const float sweep = std::min(std::abs(toDegrees - fromDegrees), 360.0f);
    const glm::vec2 centre(cx, cy);
    const glm::vec2 a = onCircle(centre, radius, low), b = onCircle(centre, radius, low + sweep);
    const float half = thickness * 0.5f;
    // The box around the ends and the quarter points the arc passes.
    glm::vec2 boxLow = glm::min(a, b), boxHigh = glm::max(a, b);
    // The ends alone would give too small a box and clip the bulge. From 28 to 142 degrees this
    // adds the point at 90, the top of the arc.
    for (float quarter = 90.0f * std::ceil(low / 90.0f); quarter <= low + sweep; quarter += 90.0f) {
        const glm::vec2 p = onCircle(centre, radius, quarter);
        boxLow = glm::min(boxLow, p);
        boxHigh = glm::max(boxHigh, p);
    }
    paint(boxLow.x - half, boxLow.y - half, boxHigh.x + half, boxHigh.y + half, 0.0f, fill,
          [=](float x, float y) {
              // Away from the ring no point is near the arc: skip measuring the angle there.
              const float across = std::abs(length(x - cx, y - cy) - radius) - half;
              if (across > 1.0f) {
                  return across;
              }
              // Takes the angle from the arc's start and wraps it into one turn. For an arc from
              // 208 to 322, a point straight below measures -90, then -298, then 62, which is
              // within the sweep of 114.
              float along = std::atan2(cy - y, x - cx) / kRadiansPerDegree - low;
              along -= 360.0f * std::floor(along / 360.0f);
              if (along <= sweep) {
                  return across;
              }
              const glm::vec2 p(x, y);
              // Past the ends the nearest part of the arc is an end point, and the distance to
              // that point forms the round cap.
              return std::min(glm::distance(p, a), glm::distance(p, b)) - half;
          });
}

void Canvas::line(glm::vec2 a, glm::vec2 b, float thickness, const Fill& fill) {
    a *= scale_, b *= scale_, thickness *= scale_;
    const float half = thickness * 0.5f;
    const glm::vec2 ba = b - a;
    // The lower limit avoids dividing by zero when both ends coincide; the line then becomes a
    // round dot as wide as the thickness.
    const float length2 = std::max(glm::dot(ba, ba), 1e-6f);
    paint(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
          std::max(a.y, b.y) + half, 0.0f, fill, [=](float x, float y) {
              const glm::vec2 pa = glm::vec2(x, y) - a;
              // Finds the nearest place along the line as a fraction. Holding it between 0 and 1
              // is what rounds the caps.
              const float h = std::clamp(glm::dot(pa, ba) / length2, 0.0f, 1.0f);
              return glm::length(pa - ba * h) - half;
          });
}

void Canvas::polygon(std::span<const glm::vec2> designPoints, const Fill& fill, float soften) {
    if (designPoints.size() < 3) {
        return;
    }
    // Scales a copy, since the span belongs to the caller.
    std::vector<glm::vec2> points(designPoints.begin(), designPoints.end());
    for (glm::vec2& point : points) {
        point *= scale_;
    }
    soften *= scale_;
    glm::vec2 low = points[0], high = points[0];
    for (const glm::vec2& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    // Distance to the nearest edge, negative where a ray crosses the outline an odd number of
    // times.
    paint(low.x, low.y, high.x, high.y, soften, fill, [&points](float x, float y) {
        const glm::vec2 p(x, y);
        // Squared distances are compared and the root is taken once at the end.
        float nearest = glm::dot(p - points[0], p - points[0]);
        float sign = 1.0f;
        // j trails i and starts at the last point, so the closing edge is included without
        // repeating the first point.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 e = points[j] - points[i], w = p - points[i];
            const glm::vec2 off =
                w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::dot(off, off));
            // One comparison includes equality and the other does not, so a ray passing exactly
            // through a corner between a rising pair of edges counts once. Were it counted twice,
            // the sign would flip back and inside would read as outside.
            const bool above = p.y >= points[i].y, below = p.y < points[j].y;
            const bool left = e.x * w.y > e.y * w.x;
            if (above == below && below == left) {
                sign = -sign;
            }
        }
        return sign * std::sqrt(nearest);
    });
}

void Canvas::box(glm::vec2 centre, glm::vec2 half, float degrees, const Fill& fill) {
    // u runs along the box's width and v at right angles to it, down the screen at 0 degrees. The
    // corners stay in design units because polygon does the scaling.
    const glm::vec2 u = onCircle({0, 0}, 1.0f, degrees), v(-u.y, u.x);
    const glm::vec2 corners[4] = {
        centre - u * half.x - v * half.y, centre + u * half.x - v * half.y,
        centre + u * half.x + v * half.y, centre - u * half.x + v * half.y};
    polygon(corners, fill);
}

void Canvas::curvedArrow(float cx, float cy, float radius, float thickness, float fromDegrees,
                         float toDegrees, float headSize, const Fill& fill) {
    arc(cx, cy, radius, thickness, fromDegrees, toDegrees, fill);
    // The head's base stands across the arc's end; its tip lies on the circle further along.
    const float turn = toDegrees >= fromDegrees ? 1.0f : -1.0f;
    // The tip lies one and a half head sizes further along the circle, and dividing that length by
    // the radius makes it an angle. A head of 26 on radius 132 adds about 16.9 degrees, so an arc
    // ending at 142 has its tip near 158.9. The radius must not be zero.
    const float tipDegrees = toDegrees + turn * headSize * 1.5f / radius / kRadiansPerDegree;
    const glm::vec2 centre(cx, cy);
    const glm::vec2 head[3] = {onCircle(centre, radius + headSize, toDegrees),
                               onCircle(centre, radius, tipDegrees),
                               onCircle(centre, radius - headSize, toDegrees)};
    polygon(head, fill);
}

void Canvas::verticalGradient(engine::Color top, engine::Color bottom) {
    const float h = static_cast<float>(image_.height);
    // The gradient runs between the centres of the first and last rows, so those rows get exactly
    // the two given colours. The constant distance of -1 means full coverage everywhere.
    paint(0.0f, 0.0f, static_cast<float>(image_.width), h, 0.0f,
          Fill::vertical(top, bottom, 0.5f / scale_, (h - 0.5f) / scale_),
          [](float, float) { return -1.0f; });
}

void Canvas::fade(float opacity) {
    // Starts at the first alpha byte and steps by whole pixels. With straight alpha the colour
    // bytes need no change.
    for (std::size_t i = 3; i < image_.rgba.size(); i += 4) {
        image_.rgba[i] = toByte(image_.rgba[i] / 255.0f * opacity);
    }
}

void Canvas::drawOver(const Canvas& picture, int x, int y) {
    // Clips to the overlap, so a picture placed at x = -3 starts with its column 3. Pixels are
    // copied one to one, whatever the scales of the two canvases.
    const int fromX = std::max(0, -x);
    const int toX = std::min(picture.width(), width() - x);
    for (int row = std::max(0, -y); row < std::min(picture.height(), height() - y); ++row) {
        for (int column = fromX; column < toX; ++column) {
            const engine::Color source = picture.pixel(column, row);
            // Skipping transparent pixels also keeps blend from dividing by zero where the target
            // is bare too.
            if (source.a > 0.0f) {
                const std::size_t at =
                    4 * (static_cast<std::size_t>(row + y) * static_cast<std::size_t>(width()) +
                         static_cast<std::size_t>(column + x));
                blend(&image_.rgba[at], source, source.a);
            }
        }
    }
}

}  // namespace game::art
