#include <algorithm>
#include <cmath>

#include <game/art/Canvas.hpp>

namespace game::art {

Canvas::Canvas(int width, int height) {
    image_.width = width;
    image_.height = height;
    image_.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

void Canvas::blend(int x, int y, engine::Color color, float coverage) {
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) {
        return;
    }
    std::uint8_t* p =
        &image_.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                      static_cast<std::size_t>(x)) *
                     4];
    const float da = p[3] / 255.0f;
    const float outA = a + da * (1.0f - a);
    auto channel = [&](int i, float src) {
        const float dst = p[i] / 255.0f;
        const float out = (src * a + dst * da * (1.0f - a)) / outA;
        p[i] = static_cast<std::uint8_t>(std::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    channel(0, color.r);
    channel(1, color.g);
    channel(2, color.b);
    p[3] = static_cast<std::uint8_t>(outA * 255.0f + 0.5f);
}

void Canvas::roundedRect(float x0, float y0, float x1, float y1, float radius, engine::Color color,
                         float soften) {
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
    const float r = std::min({radius, hx, hy});
    const float edge = 0.5f + soften;
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - edge)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - edge)));
    const int ix1 = std::min(image_.width, static_cast<int>(std::ceil(x1 + edge)));
    const int iy1 = std::min(image_.height, static_cast<int>(std::ceil(y1 + edge)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            // Signed distance to the rounded box, sampled at the pixel centre.
            const float qx = std::abs(static_cast<float>(x) + 0.5f - cx) - (hx - r);
            const float qy = std::abs(static_cast<float>(y) + 0.5f - cy) - (hy - r);
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            const float d = outside + std::min(std::max(qx, qy), 0.0f) - r;
            blend(x, y, color, std::clamp(0.5f - d / (2.0f * edge) * 1.0f, 0.0f, 1.0f));
        }
    }
}

void Canvas::circle(float cx, float cy, float radius, engine::Color color) {
    roundedRect(cx - radius, cy - radius, cx + radius, cy + radius, radius, color);
}

void Canvas::verticalGradient(engine::Color top, engine::Color bottom) {
    for (int y = 0; y < image_.height; ++y) {
        const float t = image_.height > 1
                            ? static_cast<float>(y) / static_cast<float>(image_.height - 1)
                            : 0.0f;
        const engine::Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                              top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
        for (int x = 0; x < image_.width; ++x) {
            blend(x, y, c, 1.0f);
        }
    }
}

}  // namespace game::art
