// Reads a capture of the game window and checks that it shows the 5 x 5 board: separate regions
// of the board-cell colour in five rows and five columns, every cell visible except the ones
// given as covered (by a die). With --dark, the cells are looked for in the dark look's colour.
//
//   count_board_cells [--dark] CAPTURE.png [COLUMN,ROW ...]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include <engine/render/ImageFile.hpp>
#include <game/art/Palette.hpp>
#include <game/board/WideFraming.hpp>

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

// The index of the cluster `value` falls in; clusters are values closer than `gap` to the
// previous one, in order.
std::vector<int> clusterStarts(std::vector<int> values, int gap) {
    std::sort(values.begin(), values.end());
    std::vector<int> starts;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i == 0 || values[i] - values[i - 1] > gap) {
            starts.push_back(values[i]);
        }
    }
    return starts;
}

int clusterOf(const std::vector<int>& starts, int value) {
    int index = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (value >= starts[i]) {
            index = static_cast<int>(i);
        }
    }
    return index;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--dark") == 0) {
        game::art::Palette::use(engine::ColorScheme::dark);
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: count_board_cells [--dark] CAPTURE.png [COLUMN,ROW ...]\n");
        return 2;
    }
    const std::optional<engine::Image> image = engine::readPng(argv[1]);
    if (!image) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    std::set<std::pair<int, int>> expectedCovered;
    for (int i = 2; i < argc; ++i) {
        int column = -1, row = -1;
        if (std::sscanf(argv[i], "%d,%d", &column, &row) != 2) {
            std::fprintf(stderr, "expected COLUMN,ROW, got %s\n", argv[i]);
            return 2;
        }
        expectedCovered.insert({column, row});
    }
    // The layout's width: the whole window on a portrait window up to 9:16, else a 9:16 strip
    // of its height (a wider window shows more around the board). A window wide enough for the
    // wide layout shows the board nearly as high as itself: a cell there is measured against the
    // layout's height (the window's, or less where the width decides).
    const int layoutWidth = game::WideFraming::isWide(image->width, image->height)
                                ? std::min(image->height, image->width * 1080 / 2180)
                                : std::min(image->width, image->height * 9 / 16);
    // A cell is a filled, nearly square region a twelfth to a fifth of the layout's width across;
    // specks and bands of a similar colour elsewhere do not count.
    std::vector<Region> cells;
    for (const Region& region : findRegions(*image)) {
        const int w = region.maxX - region.minX + 1, h = region.maxY - region.minY + 1;
        const bool sized = w * 12 >= layoutWidth && w * 5 <= layoutWidth;
        const bool square = w * 5 >= h * 4 && h * 5 >= w * 4;
        const bool filled = region.area * 10 >= static_cast<long>(w) * h * 8;
        if (sized && square && filled) {
            cells.push_back(region);
        }
    }
    std::vector<int> xs, ys;
    for (const Region& cell : cells) {
        xs.push_back((cell.minX + cell.maxX) / 2);
        ys.push_back((cell.minY + cell.maxY) / 2);
    }
    const int gap = layoutWidth / 40;
    const std::vector<int> columns = clusterStarts(xs, gap), rows = clusterStarts(ys, gap);
    std::set<std::pair<int, int>> covered;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            covered.insert({column, row});
        }
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        covered.erase({clusterOf(columns, xs[i]), clusterOf(rows, ys[i])});
    }
    std::printf("cells=%zu rows=%zu columns=%zu covered=", cells.size(), rows.size(),
                columns.size());
    for (const auto& [column, row] : covered) {
        std::printf("%d,%d ", column, row);
    }
    std::printf("\n");
    if (rows.size() != 5 || columns.size() != 5 || cells.size() + covered.size() != 25 ||
        covered != expectedCovered) {
        std::fprintf(stderr, "expected the 5 x 5 board with exactly the given cells covered\n");
        return 1;
    }
    return 0;
}
