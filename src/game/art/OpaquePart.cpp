/*
 * Finds a rectangle of fully opaque pixels by growing it from the picture's centre. Each round
 * tries to push out the four sides in turn; once none can move, the result is trimmed and turned
 * into fractions. It need not be the largest such rectangle.
 */
#include <game/art/OpaquePart.hpp>

namespace game::art {

namespace {

bool opaque(const engine::Image& picture, int x, int y) {
    return picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                         static_cast<std::size_t>(x)) *
                            4 +
                        3] == 255;
}

bool rowOpaque(const engine::Image& picture, int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x) {
        if (!opaque(picture, x, y)) {
            return false;
        }
    }
    return true;
}

bool columnOpaque(const engine::Image& picture, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        if (!opaque(picture, x, y)) {
            return false;
        }
    }
    return true;
}

}  // namespace

glm::vec4 opaquePart(const engine::Image& picture) {
    const int w = picture.width, h = picture.height;
    // The size tests have to come first, as opaque reads the bytes unchecked.
    if (w <= 0 || h <= 0 || picture.rgba.size() < static_cast<std::size_t>(w) * h * 4 ||
        !opaque(picture, w / 2, h / 2)) {
        return {0, 0, 0, 0};
    }
    // [x0, x1) x [y0, y1), rows from the top.
    int x0 = w / 2, x1 = x0 + 1, y0 = h / 2, y1 = y0 + 1;
    for (bool grew = true; grew;) {
        grew = false;
        if (y0 > 0 && rowOpaque(picture, y0 - 1, x0, x1)) {
            --y0, grew = true;
        }
        if (y1 < h && rowOpaque(picture, y1, x0, x1)) {
            ++y1, grew = true;
        }
        // Rows added just above count here, so the new corners are tested too.
        if (x0 > 0 && columnOpaque(picture, x0 - 1, y0, y1)) {
            --x0, grew = true;
        }
        if (x1 < w && columnOpaque(picture, x1, y0, y1)) {
            ++x1, grew = true;
        }
    }
    x0 += x0 > 0, y0 += y0 > 0;
    x1 -= x1 < w, y1 -= y1 < h;
    if (x1 <= x0 || y1 <= y0 || 4 * (x1 - x0) * (y1 - y0) < w * h) {
        return {0, 0, 0, 0};
    }
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Rows count from the top, the result from the bottom. For a 20 x 20 picture opaque over [2,
    // 18) both ways, trimming leaves [3, 17) and the result is 0.15, 0.15, 0.85, 0.85.
    return {static_cast<float>(x0) / fw, static_cast<float>(h - y1) / fh,
            static_cast<float>(x1) / fw, static_cast<float>(h - y0) / fh};
}

}  // namespace game::art
