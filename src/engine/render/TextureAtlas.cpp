#include <algorithm>
#include <numeric>

#include <engine/render/TextureAtlas.hpp>

namespace engine {

ShelfPacker::ShelfPacker(int maxSize, int padding)
    : maxSize_(maxSize), padding_(std::max(padding, 0)) {}

std::vector<AtlasRect> ShelfPacker::pack(std::span<const glm::ivec2> sizes) {
    // Narrower pages can waste less of the shelves' width: the narrowest width that needs the
    // fewest pages and the least area wins.
    std::vector<AtlasRect> best;
    std::vector<glm::ivec2> bestPages;
    long long bestScore = 0;
    constexpr int kStep = 64;
    for (int step = kStep;; step += kStep) {
        const int width = std::min(step, maxSize_);
        std::vector<AtlasRect> placed = packAt(sizes, width);
        const auto fitted = std::count_if(placed.begin(), placed.end(),
                                          [](const AtlasRect& r) { return r.page >= 0; });
        long long area = 0;
        for (const glm::ivec2& page : pages_) {
            area += static_cast<long long>(page.x) * page.y;
        }
        // More pictures placed comes first, then fewer pages, then less area.
        const long long score = area + static_cast<long long>(pages_.size()) * (1LL << 32) -
                                static_cast<long long>(fitted) * (1LL << 48);
        if (best.empty() || score < bestScore) {
            bestScore = score;
            best = std::move(placed);
            bestPages = pages_;
        }
        if (width == maxSize_) {
            break;
        }
    }
    pages_ = std::move(bestPages);
    return best;
}

std::vector<AtlasRect> ShelfPacker::packAt(std::span<const glm::ivec2> sizes, int pageWidth) {
    std::vector<AtlasRect> placed(sizes.size());
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a].y > sizes[b].y; });

    pages_.clear();
    // The open shelf of the last page: where it starts, how tall it is, how far it is filled.
    int shelfY = 0, shelfHeight = 0, shelfX = 0;
    for (const std::size_t i : order) {
        const int w = sizes[i].x + 2 * padding_, h = sizes[i].y + 2 * padding_;
        if (sizes[i].x <= 0 || sizes[i].y <= 0 || w > pageWidth || h > maxSize_) {
            continue;
        }
        if (pages_.empty() || shelfX + w > pageWidth) {
            // A new shelf under the open one, or a new page when the page is full.
            shelfY += shelfHeight;
            shelfX = 0;
            shelfHeight = h;
            if (pages_.empty() || shelfY + h > maxSize_) {
                pages_.push_back({0, 0});
                shelfY = 0;
            }
        }
        shelfHeight = std::max(shelfHeight, h);
        glm::ivec2& page = pages_.back();
        placed[i] = {static_cast<int>(pages_.size()) - 1, shelfX + padding_, shelfY + padding_,
                     sizes[i].x, sizes[i].y};
        shelfX += w;
        page = {std::max(page.x, shelfX), std::max(page.y, shelfY + h)};
    }
    return placed;
}

void uploadPadded(RenderBackend& backend, TextureId page, const AtlasRect& rect,
                  const Image& picture, int padding) {
    if (rect.page < 0 || picture.width != rect.width || picture.height != rect.height ||
        picture.width <= 0 || picture.height <= 0) {
        return;
    }
    const int w = rect.width + 2 * padding, h = rect.height + 2 * padding;
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        const int from = std::clamp(y - padding, 0, picture.height - 1);
        const std::uint8_t* source =
            picture.rgba.data() + static_cast<std::size_t>(from) * picture.width * 4;
        std::uint8_t* row = padded.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < padding; ++x) {
            std::copy_n(source, 4, row + x * 4);
            std::copy_n(source + (picture.width - 1) * 4, 4, row + (w - 1 - x) * 4);
        }
        std::copy_n(source, static_cast<std::size_t>(picture.width) * 4, row + padding * 4);
    }
    backend.updateTexture(page, rect.x - padding, rect.y - padding, w, h, padded.data());
}

}  // namespace engine
