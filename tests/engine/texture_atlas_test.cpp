/*
 * Checks how pictures are laid out on atlas pages and how one is written to its page. The packer
 * takes the sizes, with an optional group for each, and answers with one rectangle per picture in
 * the order given; a page of -1 marks a picture that was not placed. The rectangles leave out the
 * padding, so the tests add it back before they compare boxes with each other or with the page.
 */
#include <vector>

#include <gtest/gtest.h>

#include <engine/render/TextureAtlas.hpp>
#include <engine/render/null/NullRenderBackend.hpp>

namespace {

// Padding lies on both sides, so a picture takes up four pixels more than its own width and
// height.
constexpr int kPadding = 2;

struct Box {
    int x0, y0, x1, y1;
};

Box padded(const engine::AtlasRect& r) {
    return {r.x - kPadding, r.y - kPadding, r.x + r.width + kPadding, r.y + r.height + kPadding};
}

// The right and bottom edges lie just outside a box, so the comparisons are strict: boxes spanning
// 0 to 34 and 34 to 68 touch without overlapping.
bool overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

TEST(ShelfPacker, pictures_and_their_padding_never_overlap_and_stay_on_their_page) {
    std::vector<glm::ivec2> sizes;
    // The remainders spread widths over 8 to 197 and heights over 8 to 157 without a random
    // source, so a failure repeats. Picture 6, for example, is 40 by 26.
    for (int i = 0; i < 60; ++i) {
        sizes.push_back({8 + (i * 37) % 190, 8 + (i * 53) % 150});
    }
    sizes.push_back({1, 1});
    sizes.push_back({500, 20});
    engine::ShelfPacker packer(512, kPadding);
    const std::vector<engine::AtlasRect> placed = packer.pack(sizes);
    ASSERT_EQ(placed.size(), sizes.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        const engine::AtlasRect& r = placed[i];
        ASSERT_GE(r.page, 0);
        ASSERT_LT(r.page, static_cast<int>(packer.pages().size()));
        EXPECT_EQ(r.width, sizes[i].x);
        EXPECT_EQ(r.height, sizes[i].y);
        const Box box = padded(r);
        const glm::ivec2 page = packer.pages()[static_cast<std::size_t>(r.page)];
        EXPECT_GE(box.x0, 0);
        EXPECT_GE(box.y0, 0);
        EXPECT_LE(box.x1, page.x);
        EXPECT_LE(box.y1, page.y);
        EXPECT_LE(page.x, 512);
        EXPECT_LE(page.y, 512);
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            if (placed[j].page == r.page) {
                EXPECT_FALSE(overlap(box, padded(placed[j]))) << "and picture " << j;
            }
        }
    }
    EXPECT_GT(packer.pages().size(), 1u) << "the pictures need more than one page";
}

TEST(ShelfPacker, a_picture_too_big_for_a_page_is_left_out_and_the_others_are_placed) {
    // With four pixels of padding, 253 becomes 257 and misses the 256-pixel page by one, while 252
    // fills it exactly. That full page has no room for the 40-pixel square, hence two pages.
    const std::vector<glm::ivec2> sizes = {{40, 40}, {253, 10}, {10, 253}, {252, 252}, {0, 5}};
    engine::ShelfPacker packer(256, kPadding);
    const std::vector<engine::AtlasRect> placed = packer.pack(sizes);
    EXPECT_GE(placed[0].page, 0);
    EXPECT_EQ(placed[1].page, -1) << "with its padding, wider than a page";
    EXPECT_EQ(placed[2].page, -1) << "with its padding, taller than a page";
    EXPECT_GE(placed[3].page, 0) << "with its padding, exactly a page";
    EXPECT_EQ(placed[4].page, -1) << "empty";
    EXPECT_EQ(packer.pages().size(), 2u);
}

TEST(ShelfPacker, pages_are_no_larger_than_what_they_hold) {
    const std::vector<glm::ivec2> sizes = {{30, 20}, {30, 20}};
    engine::ShelfPacker packer(2048, kPadding);
    packer.pack(sizes);
    ASSERT_EQ(packer.pages().size(), 1u);
    // Each padded picture is 34 by 24. Two of them take 1632 pixels and the allowance for rounding
    // up adds 1536, so the page may have 3168 pixels at most, far below 2048 by 2048.
    EXPECT_LE(packer.pages()[0].x * packer.pages()[0].y, 2 * 34 * 24 + 64 * 24);
}

TEST(ShelfPacker, padding_repeats_the_pictures_border_and_leaves_the_rest_of_the_page) {
    engine::NullRenderBackend backend;
    const engine::TextureId page = backend.createTexture(10, 10, nullptr);
    engine::Image picture;
    picture.width = 3;
    picture.height = 2;
    for (int i = 0; i < 6; ++i) {
        picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(10 * (i + 1)), 0, 0,
                                                 static_cast<std::uint8_t>(255 - i)});
    }
    // The rectangle reads page, x, y, width, height. The picture's red values are 10, 20, 30 above
    // 40, 50, 60, and its padding reaches over columns 2 to 8 and rows 1 to 6. So (5, 1) repeats
    // the 20 below it and (2, 4) the 40 to its right.
    engine::uploadPadded(backend, page, {0, 4, 3, 3, 2}, picture, kPadding);
    const std::vector<std::uint8_t>& pixels = backend.textures.at(page).pixels;
    auto red = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 10 + x) * 4]; };
    // The picture at (4, 3)..(6, 4): its corners repeat into the padding's corners, its edges
    // straight out.
    EXPECT_EQ(red(4, 3), 10);
    EXPECT_EQ(red(6, 4), 60);
    EXPECT_EQ(red(2, 1), 10);
    EXPECT_EQ(red(8, 6), 60);
    EXPECT_EQ(red(5, 1), 20);
    EXPECT_EQ(red(5, 6), 50);
    EXPECT_EQ(red(2, 4), 40);
    EXPECT_EQ(red(8, 3), 30);
    EXPECT_EQ(red(1, 3), 0) << "beyond the padding";
    EXPECT_EQ(red(9, 3), 0) << "beyond the padding";
    EXPECT_EQ(red(5, 0), 0) << "beyond the padding";
}

TEST(ShelfPacker, pictures_of_a_lower_group_are_placed_first_and_keep_to_the_first_page) {
    // Given in a mixed order: the first group fills most of a page, the second needs more room.
    std::vector<glm::ivec2> sizes;
    std::vector<int> groups;
    for (int i = 0; i < 12; ++i) {
        // Even pictures are squares of group 0, odd ones tall pictures of group 1. Padded squares
        // are 124 wide, so two fit across and two down: four go on page 0 and the other two on
        // page 1. All twelve cover 170,592 pixels, more than the 131,072 of two pages, so a third
        // is needed.
        sizes.push_back(i % 2 == 0 ? glm::ivec2(120, 120) : glm::ivec2(60, 200));
        groups.push_back(i % 2);
    }
    engine::ShelfPacker packer(256, kPadding);
    const std::vector<engine::AtlasRect> placed = packer.pack(sizes, groups);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        ASSERT_GE(placed[i].page, 0) << "picture " << i;
        if (groups[i] == 0) {
            EXPECT_LE(placed[i].page, 1) << "picture " << i;
        }
    }
    int firstGroupOnPage0 = 0;
    for (std::size_t i = 0; i < placed.size(); i += 2) {
        firstGroupOnPage0 += placed[i].page == 0;
    }
    EXPECT_EQ(firstGroupOnPage0, 4) << "four 124-pixel squares fill the first 256-pixel page";
    EXPECT_GT(packer.pages().size(), 2u);
}
