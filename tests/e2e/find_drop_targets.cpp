// Reads a capture of the game window taken while a compound is held over the board and checks
// which tiles show the drop target's rim (the accent colour): exactly the given ones, or none.
// The layout as the window tests place it: a window at least as wide as 9:16, HEIGHT * 9 / 80
// pixels a world unit, the centre tile 0.6 units above the window's middle, tiles 0.9 apart.
//
//   find_drop_targets CAPTURE.png [COLUMN,ROW ...]
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

#include <engine/render/ImageFile.hpp>
#include <game/art/Palette.hpp>

namespace {

bool isRimColour(const std::uint8_t* p) {
    const engine::Color rim = game::art::Palette::accent;
    auto near = [](std::uint8_t value, float target) {
        return std::abs(value - target * 255.0f) <= 10.0f;
    };
    return near(p[0], rim.r) && near(p[1], rim.g) && near(p[2], rim.b);
}

// The rim's pixels on tile (column, row): within 0.45 units of its centre, clear of its
// neighbours.
long rimPixels(const engine::Image& image, int column, int row) {
    const float unit = static_cast<float>(image.height) * 9.0f / 80.0f;
    const float cx = static_cast<float>(image.width) / 2.0f + (column - 2) * 0.9f * unit;
    const float cy =
        static_cast<float>(image.height) / 2.0f - 0.6f * unit + (row - 2) * 0.9f * unit;
    const float half = 0.45f * unit;
    long count = 0;
    for (int y = static_cast<int>(cy - half); y < static_cast<int>(cy + half); ++y) {
        for (int x = static_cast<int>(cx - half); x < static_cast<int>(cx + half); ++x) {
            if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                isRimColour(&image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4])) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: find_drop_targets CAPTURE.png [COLUMN,ROW ...]\n");
        return 2;
    }
    const std::optional<engine::Image> image = engine::readPng(argv[1]);
    if (!image) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    std::set<std::pair<int, int>> expected;
    for (int i = 2; i < argc; ++i) {
        int column = -1, row = -1;
        if (std::sscanf(argv[i], "%d,%d", &column, &row) != 2) {
            std::fprintf(stderr, "expected COLUMN,ROW, got %s\n", argv[i]);
            return 2;
        }
        expected.insert({column, row});
    }
    // A lit tile shows its rim round the die over it: rim pixels over at least a twentieth of a
    // unit's square; an unlit one shows next to none.
    const float unit = static_cast<float>(image->height) * 9.0f / 80.0f;
    const long lit = static_cast<long>(unit * unit / 20.0f);
    std::set<std::pair<int, int>> found;
    std::printf("rim pixels by tile, lit from %ld:\n", lit);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const long count = rimPixels(*image, column, row);
            std::printf(" %5ld", count);
            if (count >= lit) {
                found.insert({column, row});
            }
        }
        std::printf("\n");
    }
    if (found != expected) {
        std::fprintf(stderr, "expected exactly the given tiles lit\n");
        return 1;
    }
    return 0;
}
