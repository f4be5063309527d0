/*
 * Arranges pictures on atlas pages in horizontal shelves and uploads each with a padded border.
 * Packing sorts the pictures by group and height, tries a series of page widths and keeps the
 * best-scoring attempt, whose page sizes end up in the member that every attempt overwrites. The
 * upload expects the padding the packer used, since a rectangle's position leaves out the border
 * around it.
 */
#include <algorithm>
#include <numeric>

#include <engine/render/TextureAtlas.hpp>

namespace engine {

ShelfPacker::ShelfPacker(int maxSize, int padding)
    : maxSize_(maxSize), padding_(std::max(padding, 0)) {}

std::vector<AtlasRect> ShelfPacker::pack(std::span<const glm::ivec2> sizes,
                                         std::span<const int> groups) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Pictures beyond the end of the group list belong to group 0, so an empty list puts them all
    // together.
    auto group = [&](std::size_t i) { return i < groups.size() ? groups[i] : 0; };
    // Being stable, the sort keeps pictures of equal group and height in their given order, so the
    // same input gives the same atlas.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return group(a) != group(b) ? group(a) < group(b) : sizes[a].y > sizes[b].y;
    });

    // Relies on the sort above, which brings the lowest group to the front.
    const int lowestGroup = order.empty() ? 0 : group(order.front());

    // Narrower pages can waste less of the shelves' width: the narrowest width that needs the
    // fewest pages and the least area wins.
    std::vector<AtlasRect> best;
    std::vector<glm::ivec2> bestPages;
    long long bestScore = 0;
    constexpr int kStep = 64;
    // Widths go up by 64 and the last is cut to the limit: a limit of 100 tries 64, then 100.
    for (int step = kStep;; step += kStep) {
        const int width = std::min(step, maxSize_);
        std::vector<AtlasRect> placed = packAt(sizes, order, width);
        const auto fitted = std::count_if(placed.begin(), placed.end(),
                                          [](const AtlasRect& r) { return r.page >= 0; });
        long long area = 0;
        for (const glm::ivec2& page : pages_) {
            area += static_cast<long long>(page.x) * page.y;
        }
        // The pages that the lowest group's pictures take.
        std::vector<bool> lowest(pages_.size(), false);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (placed[i].page >= 0 && group(i) == lowestGroup) {
                lowest[static_cast<std::size_t>(placed[i].page)] = true;
            }
        }
        const auto lowestPages = std::count(lowest.begin(), lowest.end(), true);
        // More pictures placed comes first, then fewer pages for the lowest group, then fewer
        // pages, then less area.
        const long long score = area + static_cast<long long>(pages_.size()) * (1LL << 32) +
                                static_cast<long long>(lowestPages) * (1LL << 40) -
                                static_cast<long long>(fitted) * (1LL << 48);
        // Each weight outranks the terms below it as long as the area stays under 2^32 and the
        // page counts under 256. One page of 128 x 64 thus beats two of 64 x 64, though both cover
        // 8192 pixels. On a tie the narrower width, tried earlier, stays.
        if (best.empty() || score < bestScore) {
            bestScore = score;
            best = std::move(placed);
            bestPages = pages_;
        }
        if (width == maxSize_) {
            break;
        }
    }
    // The member still holds the pages of the last width tried, so the winner's are put back to
    // match the returned rectangles.
    pages_ = std::move(bestPages);
    return best;
}

std::vector<AtlasRect> ShelfPacker::packAt(std::span<const glm::ivec2> sizes,
                                           std::span<const std::size_t> order, int pageWidth) {
    // Indexed like the input, not in packing order; a skipped picture keeps its default entry.
    std::vector<AtlasRect> placed(sizes.size());

    pages_.clear();
    // Shelves in the order they were opened; a picture takes the first one tall enough with room
    // left in its width (within a group the pictures come tallest first).
    struct Shelf {
        int page, y, height, filled;
    };
    std::vector<Shelf> shelves;
    for (const std::size_t i : order) {
        const int w = sizes[i].x + 2 * padding_, h = sizes[i].y + 2 * padding_;
        // A picture too wide for this attempt may fit a wider one, which is why the score puts the
        // number placed first.
        if (sizes[i].x <= 0 || sizes[i].y <= 0 || w > pageWidth || h > maxSize_) {
            continue;
        }
        auto shelf = std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& s) {
            return s.height >= h && s.filled + w <= pageWidth;
        });
        if (shelf == shelves.end()) {
            // A new shelf under the last one, or on a new page when the page is full.
            const int below = shelves.empty() ? maxSize_ : shelves.back().y + shelves.back().height;
            // Without shelves, the space below counts as used up, so the first picture opens a
            // page and the other branch can rely on a last shelf. New shelves go only on the
            // newest page, but older shelves can still take pictures that fit.
            if (below + h > maxSize_) {
                pages_.push_back({0, 0});
                shelves.push_back({static_cast<int>(pages_.size()) - 1, 0, h, 0});
            } else {
                shelves.push_back({shelves.back().page, below, h, 0});
            }
            // Adding to the vector may move its elements, so the iterator is taken afresh.
            shelf = shelves.end() - 1;
        }
        glm::ivec2& page = pages_[static_cast<std::size_t>(shelf->page)];
        placed[i] = {shelf->page, shelf->filled + padding_, shelf->y + padding_, sizes[i].x,
                     sizes[i].y};
        shelf->filled += w;
        // Pages grow only to what is used: with padding 2, a first picture of 10 x 20 sits at (2,
        // 2) and makes the page 14 x 24.
        page = {std::max(page.x, shelf->filled), std::max(page.y, shelf->y + h)};
    }
    return placed;
}

// Repeats the picture's edge pixels outward into the padding, so that filtered sampling at its
// border mixes in its own colours instead of a neighbour's. A rectangle that was not placed, or
// one whose size differs from the picture's, uploads nothing.
void uploadPadded(RenderBackend& backend, TextureId page, const AtlasRect& rect,
                  const Image& picture, int padding) {
    if (rect.page < 0 || picture.width != rect.width || picture.height != rect.height ||
        picture.width <= 0 || picture.height <= 0) {
        return;
    }
    const int w = rect.width + 2 * padding, h = rect.height + 2 * padding;
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        // With 3 rows and padding 2, the seven target rows read source rows 0, 0, 0, 1, 2, 2, 2.
        const int from = std::clamp(y - padding, 0, picture.height - 1);
        const std::uint8_t* source =
            picture.rgba.data() + static_cast<std::size_t>(from) * picture.width * 4;
        std::uint8_t* row = padded.data() + static_cast<std::size_t>(y) * w * 4;
        // Fills the left and right borders together; the corners come out right because the source
        // row is already clamped.
        for (int x = 0; x < padding; ++x) {
            std::copy_n(source, 4, row + x * 4);
            std::copy_n(source + (picture.width - 1) * 4, 4, row + (w - 1 - x) * 4);
        }
        std::copy_n(source, static_cast<std::size_t>(picture.width) * 4, row + padding * 4);
    }
    backend.updateTexture(page, rect.x - padding, rect.y - padding, w, h, padded.data());
}

}  // namespace engine
