// Reads a capture of the game window and checks that it shows a start-up screen: the logo (the
// five dice of values 1 to 5, each found by its body colour) and, for `bar`, the loading bar (a
// row of the screen where the bar's track and filling span most of the layout's width, with some
// of it filled); for `splash`, the logo without any bar.
//
//   find_startup_screen CAPTURE.png splash|bar
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <engine/render/ImageFile.hpp>
#include <game/art/Palette.hpp>

namespace {

bool near(const std::uint8_t* p, const engine::Color& c, float tolerance) {
    return std::abs(p[0] - c.r * 255.0f) <= tolerance &&
           std::abs(p[1] - c.g * 255.0f) <= tolerance && std::abs(p[2] - c.b * 255.0f) <= tolerance;
}

const std::uint8_t* pixel(const engine::Image& image, int x, int y) {
    return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

// Whether each of the dice 1 to 5 covers at least `least` pixels of its body colour.
bool logoShown(const engine::Image& image, long least) {
    bool all = true;
    for (int value = 1; value <= 5; ++value) {
        const engine::Color body =
            game::art::Palette::diceBody[static_cast<std::size_t>(value - 1)];
        long count = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                count += near(pixel(image, x, y), body, 24.0f) ? 1 : 0;
            }
        }
        std::printf("die%d=%ld ", value, count);
        all = all && count >= least;
    }
    return all;
}

// The widest row span of bar colours (track or filling) that is nearly all bar, and how much of
// it is filling.
struct BarRow {
    int span = 0;
    int filled = 0;
};

BarRow widestBarRow(const engine::Image& image) {
    BarRow best;
    for (int y = 0; y < image.height; ++y) {
        int first = -1, last = -1, matched = 0, filled = 0;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = pixel(image, x, y);
            const bool fill = near(p, game::art::Palette::accent, 10.0f);
            if (fill || near(p, game::art::Palette::boardPanel, 10.0f)) {
                first = first < 0 ? x : first;
                last = x;
                ++matched;
                filled += fill ? 1 : 0;
            }
        }
        const int span = first < 0 ? 0 : last - first + 1;
        if (span > best.span && matched * 10 >= span * 9) {
            best = {span, filled};
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[2], "splash") != 0 && std::strcmp(argv[2], "bar") != 0)) {
        std::fprintf(stderr, "usage: find_startup_screen CAPTURE.png splash|bar\n");
        return 2;
    }
    const std::optional<engine::Image> image = engine::readPng(argv[1]);
    if (!image) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    // The layout's width, as the canvas fits the 9:16 reference into the window.
    const int layoutWidth = std::min(image->width, image->height * 9 / 16);
    // A die of the logo is 144 of the layout's 1080 reference pixels across, about half of it in
    // its plain body colour (the rest is pips, shading and edge).
    const long bodyArea = static_cast<long>(layoutWidth) * layoutWidth / 300;
    const bool logo = logoShown(*image, bodyArea);
    const BarRow bar = widestBarRow(*image);
    // The track is 720 of the 1080 reference pixels long.
    const bool barShown = bar.span * 2 >= layoutWidth && bar.filled > 0;
    std::printf("bar_span=%d bar_filled=%d\n", bar.span, bar.filled);
    std::fflush(stdout);
    const bool wanted = std::strcmp(argv[2], "bar") == 0;
    if (!logo || barShown != wanted) {
        std::fprintf(stderr, "expected the logo %s the loading bar\n", wanted ? "with" : "without");
        return 1;
    }
    return 0;
}
