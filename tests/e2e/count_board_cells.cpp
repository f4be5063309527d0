// Reads a capture of the game window and checks that it shows the 5 x 5 board: 25 separate
// regions of the board-cell colour, of equal size, in five rows and five columns.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include <engine/render/ImageFile.hpp>
#include <game/art/Palette.hpp>

namespace {

struct Region {
    int minX, minY, maxX, maxY;
    long area;
};

bool isCellColour(const std::uint8_t* p) {
    const engine::Color cell = game::art::Palette::boardCell;
    auto near = [](std::uint8_t value, float target) {
        return std::abs(value - target * 255.0f) <= 4.0f;
    };
    return near(p[0], cell.r) && near(p[1], cell.g) && near(p[2], cell.b);
}

std::vector<Region> findRegions(const engine::Image& image) {
    std::vector<int> label(static_cast<std::size_t>(image.width * image.height), 0);
    std::vector<Region> regions;
    std::vector<int> stack;
    for (int start = 0; start < image.width * image.height; ++start) {
        if (label[static_cast<std::size_t>(start)] ||
            !isCellColour(&image.rgba[static_cast<std::size_t>(start) * 4])) {
            continue;
        }
        Region region{image.width, image.height, 0, 0, 0};
        label[static_cast<std::size_t>(start)] = static_cast<int>(regions.size()) + 1;
        stack.push_back(start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % image.width, y = at / image.width;
            region.minX = std::min(region.minX, x);
            region.maxX = std::max(region.maxX, x);
            region.minY = std::min(region.minY, y);
            region.maxY = std::max(region.maxY, y);
            ++region.area;
            const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : neighbours) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= image.width || n[1] >= image.height) {
                    continue;
                }
                const int index = n[1] * image.width + n[0];
                if (!label[static_cast<std::size_t>(index)] &&
                    isCellColour(&image.rgba[static_cast<std::size_t>(index) * 4])) {
                    label[static_cast<std::size_t>(index)] = static_cast<int>(regions.size()) + 1;
                    stack.push_back(index);
                }
            }
        }
        regions.push_back(region);
    }
    return regions;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: count_board_cells CAPTURE.png\n");
        return 2;
    }
    const std::optional<engine::Image> image = engine::readPng(argv[1]);
    if (!image) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    // A cell is a filled, nearly square region a tenth to a fifth of the width across; specks
    // and bands of a similar colour elsewhere do not count.
    std::vector<Region> cells;
    for (const Region& region : findRegions(*image)) {
        const int w = region.maxX - region.minX + 1, h = region.maxY - region.minY + 1;
        const bool sized = w * 12 >= image->width && w * 5 <= image->width;
        const bool square = w * 5 >= h * 4 && h * 5 >= w * 4;
        const bool filled = region.area * 10 >= static_cast<long>(w) * h * 8;
        if (sized && square && filled) {
            cells.push_back(region);
        }
    }
    std::map<int, int> rows, columns;
    for (const Region& cell : cells) {
        ++rows[(cell.minY + cell.maxY) / 20];
        ++columns[(cell.minX + cell.maxX) / 20];
    }
    std::printf("cells=%zu rows=%zu columns=%zu\n", cells.size(), rows.size(), columns.size());
    if (cells.size() != 25 || rows.size() != 5 || columns.size() != 5) {
        std::fprintf(stderr, "expected 25 board cells in 5 rows and 5 columns\n");
        return 1;
    }
    return 0;
}
