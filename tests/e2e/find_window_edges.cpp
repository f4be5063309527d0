// Reads a capture of the game window and checks its edges for bands of another colour: down the
// left and right columns and along the top and bottom rows, no two neighbouring pixels differ by
// more than a shade (a band's border is such a step). With `dimmed`, every one of those pixels is
// also darker than the game's background, as under a dimming layer.
//
//   find_window_edges CAPTURE.png plain|dimmed
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <engine/render/ImageFile.hpp>

namespace {

constexpr int kShade = 3;        // the largest step of the background's gradient, with rounding
constexpr int kDimmedRed = 200;  // the background's red is about 245; under the dimming, 155

struct Edge {
    const char* name;
    int x0, y0, dx, dy, count;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[2], "plain") != 0 && std::strcmp(argv[2], "dimmed") != 0)) {
        std::fprintf(stderr, "usage: find_window_edges CAPTURE.png plain|dimmed\n");
        return 2;
    }
    const std::optional<engine::Image> image = engine::readPng(argv[1]);
    if (!image || image->width < 2 || image->height < 2) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const bool dimmed = std::strcmp(argv[2], "dimmed") == 0;
    const int w = image->width, h = image->height;
    const Edge edges[] = {{"left column", 0, 0, 0, 1, h},
                          {"right column", w - 1, 0, 0, 1, h},
                          {"top row", 0, 0, 1, 0, w},
                          {"bottom row", 0, h - 1, 1, 0, w}};
    auto pixel = [&](int x, int y) {
        return &image->rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                             static_cast<std::size_t>(x)) *
                            4];
    };
    bool ok = true;
    for (const Edge& edge : edges) {
        for (int i = 0; i < edge.count; ++i) {
            const int x = edge.x0 + i * edge.dx, y = edge.y0 + i * edge.dy;
            const std::uint8_t* p = pixel(x, y);
            if (dimmed && p[0] >= kDimmedRed) {
                std::fprintf(stderr, "%s: (%d, %d) is not dimmed (red %d)\n", edge.name, x, y,
                             p[0]);
                ok = false;
                break;
            }
            if (i == 0) {
                continue;
            }
            const std::uint8_t* q = pixel(x - edge.dx, y - edge.dy);
            int step = 0;
            for (int c = 0; c < 3; ++c) {
                step = std::max(step, std::abs(p[c] - q[c]));
            }
            if (step > kShade) {
                std::fprintf(stderr, "%s: a band's edge at (%d, %d), a step of %d\n", edge.name, x,
                             y, step);
                ok = false;
                break;
            }
        }
    }
    return ok ? 0 : 1;
}
