/*
 * Feeds pairs of small hand-built draw lists to a damage tracker and compares the rectangles it
 * wants redrawn with ones worked out by hand. The tracker compares each list with the one from the
 * update before, so the order of updates matters and most tests start with a fresh tracker. The
 * Damage tests add rectangles directly to check how the set merges them and stays within its
 * limit.
 */
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <engine/render/DamageTracker.hpp>

namespace {

using engine::ClipRect;
using engine::DrawList;
using engine::TextureId;

constexpr int kSize =
    128;  // the surface in pixels each way: device coordinates of whole pixels are exact

// A list on the test surface, built quad by quad from pixel rectangles.
struct ListBuilder {
    DrawList list;

    ListBuilder() {
        list.pixelWidth = kSize;
        list.pixelHeight = kSize;
    }
    // Adds six vertices, two triangles, and one command of its own for them, so a test can change
    // a single quad by changing one call. Returns the builder for chaining.
    ListBuilder& quad(int x, int y, int width, int height, TextureId texture = 1,
                      std::uint32_t rgba = 0xffffffff, std::optional<ClipRect> clip = {}) {
        // Maps pixel 0 to -1 and pixel 128 to 1; pixel 32 gives 2 * 32 / 128 - 1 = -0.5. Dividing
        // by a power of two keeps this exact, so the expected rectangles need no allowance for
        // rounding.
        auto ndc = [](int pixel) { return 2.0f * static_cast<float>(pixel) / kSize - 1.0f; };
        const float x0 = ndc(x), y0 = ndc(y), x1 = ndc(x + width), y1 = ndc(y + height);
        const auto first = static_cast<std::uint32_t>(list.vertices.size());
        list.vertices.insert(list.vertices.end(), {{x0, y0, 0, 1, rgba},
                                                   {x1, y0, 1, 1, rgba},
                                                   {x1, y1, 1, 0, rgba},
                                                   {x0, y0, 0, 1, rgba},
                                                   {x1, y1, 1, 0, rgba},
                                                   {x0, y1, 0, 0, rgba}});
        list.commands.push_back({texture, first, 6, clip});
        return *this;
    }
};

// The background, a panel and a small marker, as a frame of a game might draw them.
ListBuilder scene() {
    // The chain ends in a reference to the temporary builder, so std::move lets the result take
    // over its vectors instead of copying them.
    return std::move(
        ListBuilder().quad(0, 0, kSize, kSize, 1).quad(10, 10, 80, 40, 2).quad(60, 70, 10, 10, 3));
}

using Rects = std::vector<ClipRect>;

// Copied into a vector so that a comparison covers the number and the order of the rectangles too.
Rects rectsOf(const engine::Damage& damage) {
    return {damage.rects().begin(), damage.rects().end()};
}

// Damage after drawing `before` and then `after` with a fresh tracker.
Rects damageBetween(const DrawList& before, const DrawList& after,
                    const std::vector<TextureId>& changed = {}) {
    // The first update only sets the frame to compare with, and its result is dropped. `changed`
    // goes with the second frame, as the textures whose pixels are new since the first.
    engine::DamageTracker tracker;
    tracker.update(before, {});
    return rectsOf(tracker.update(after, changed));
}

const Rects kWhole{{0, 0, kSize, kSize}};
const Rects kNothing{};

}  // namespace

TEST(DamageTracker, the_first_frame_and_a_frame_after_forget_are_redrawn_whole) {
    engine::DamageTracker tracker;
    EXPECT_EQ(rectsOf(tracker.update(scene().list, {})), kWhole);
    EXPECT_EQ(rectsOf(tracker.update(scene().list, {})), kNothing);
    tracker.forget();
    EXPECT_EQ(rectsOf(tracker.update(scene().list, {})), kWhole);
}

TEST(DamageTracker, a_frame_like_the_last_one_redraws_nothing) {
    EXPECT_EQ(damageBetween(scene().list, scene().list), kNothing);
}

TEST(DamageTracker, a_changed_size_or_clear_colour_redraws_everything) {
    DrawList resized = scene().list;
    resized.pixelWidth = 120;
    // The whole surface is meant in its new size, 120 x 128, not in the old one.
    EXPECT_EQ(damageBetween(scene().list, resized), (Rects{{0, 0, 120, kSize}}));
    DrawList recoloured = scene().list;
    recoloured.clear = {1, 0, 0, 1};
    EXPECT_EQ(damageBetween(scene().list, recoloured), kWhole);
}

// The damage is the bounds of the quad where it was and where it is, a pixel larger each way.
TEST(DamageTracker, a_changed_quad_redraws_its_old_and_new_place_only) {
    struct Case {
        const char* what;
        ListBuilder after;
        Rects damage;
    };
    // For "moved", the marker covers x 60 to 70 and then 64 to 74, y 70 to 80 and then 72 to 82.
    // The bounds of both, a pixel larger each way, are 59 to 75 and 69 to 83, so 16 x 14. In
    // "added under the marker" the marker's command only moves along in the list and causes no
    // damage, while the new quad's margin is cut off at the surface's corner.
    const Case cases[] = {
        {"moved",
         ListBuilder().quad(0, 0, kSize, kSize, 1).quad(10, 10, 80, 40, 2).quad(64, 72, 10, 10, 3),
         {{59, 69, 16, 14}}},
        {"recoloured",
         ListBuilder()
             .quad(0, 0, kSize, kSize, 1)
             .quad(10, 10, 80, 40, 2)
             .quad(60, 70, 10, 10, 3, 0x80ffffff),
         {{59, 69, 12, 12}}},
        {"retextured",
         ListBuilder().quad(0, 0, kSize, kSize, 1).quad(10, 10, 80, 40, 2).quad(60, 70, 10, 10, 4),
         {{59, 69, 12, 12}}},
        {"clipped",
         ListBuilder()
             .quad(0, 0, kSize, kSize, 1)
             .quad(10, 10, 80, 40, 2)
             .quad(60, 70, 10, 10, 3, 0xffffffff, ClipRect{0, 0, 65, kSize}),
         {{59, 69, 12, 12}}},
        {"added on top", std::move(scene().quad(20, 20, 5, 5, 3)), {{19, 19, 7, 7}}},
        {"added under the marker",
         ListBuilder()
             .quad(0, 0, kSize, kSize, 1)
             .quad(10, 10, 80, 40, 2)
             .quad(0, 0, 5, 5)
             .quad(60, 70, 10, 10, 3),
         {{0, 0, 6, 6}}},
        {"removed",
         ListBuilder().quad(0, 0, kSize, kSize, 1).quad(10, 10, 80, 40, 2),
         {{59, 69, 12, 12}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(damageBetween(scene().list, c.after.list), c.damage) << c.what;
    }
}

// The panel's damage is {9, 9, 84, 42} and the marker's {59, 69, 14, 12}, 3696 pixels in all. The
// rectangle around both has 84 * 72 = 6048, which is less than 3696 plus the 4096 of a second
// pass, so they merge.
TEST(DamageTracker, two_changes_near_each_other_redraw_the_rectangle_around_both) {
    ListBuilder after;
    after.quad(0, 0, kSize, kSize, 1).quad(12, 10, 80, 40, 2).quad(60, 70, 12, 10, 3);
    EXPECT_EQ(damageBetween(scene().list, after.list), (Rects{{9, 9, 84, 72}}));
}

// One rectangle around both would have 125 * 124 = 15500 pixels, against 36 + 42 + 4096 when drawn
// apart, so they stay two.
TEST(DamageTracker, two_changes_far_apart_redraw_each_place) {
    ListBuilder before, after;
    before.quad(0, 0, kSize, kSize, 1).quad(2, 2, 4, 4, 2).quad(120, 120, 4, 4, 3);
    after.quad(0, 0, kSize, kSize, 1).quad(2, 2, 4, 4, 2, 0x80ffffff).quad(121, 120, 4, 4, 3);
    EXPECT_EQ(damageBetween(before.list, after.list), (Rects{{1, 1, 6, 6}, {119, 119, 7, 6}}));
}

// Rectangles drawn apart cost a pass each besides their pixels (Damage::passPixels, 64 x 64).
TEST(Damage, rectangles_merge_when_drawing_them_together_costs_no_more) {
    struct Case {
        const char* what;
        Rects added;
        Rects damage;
    };
    // "Overlapping" merges because 150 * 150 = 22500 is below 20000 + 4096. In "bridged by a
    // third" the first two stay apart at first, as 190 * 60 = 11400 exceeds 7200 + 4096 = 11296.
    // The third joins one of them, and the grown rectangle then has to be tried against the other,
    // or two would remain.
    const Case cases[] = {
        {"far apart", {{0, 0, 10, 10}, {200, 200, 10, 10}}, {{0, 0, 10, 10}, {200, 200, 10, 10}}},
        {"side by side", {{0, 0, 50, 50}, {52, 0, 50, 50}}, {{0, 0, 102, 50}}},
        {"overlapping", {{0, 0, 100, 100}, {50, 50, 100, 100}}, {{0, 0, 150, 150}}},
        {"one inside the other", {{0, 0, 100, 100}, {10, 10, 5, 5}}, {{0, 0, 100, 100}}},
        {"of no pixel", {{0, 0, 10, 10}, {300, 300, 0, 10}, {300, 300, 10, -1}}, {{0, 0, 10, 10}}},
        {"bridged by a third",
         {{0, 0, 60, 60}, {130, 0, 60, 60}, {60, 0, 70, 60}},
         {{0, 0, 190, 60}}},
    };
    for (const Case& c : cases) {
        engine::Damage damage;
        for (const ClipRect& rect : c.added) {
            damage.add(rect);
        }
        EXPECT_EQ(rectsOf(damage), c.damage) << c.what;
    }
}

// Adds one rectangle more than the limit. Even the nearest pair would not merge on cost alone: 320
// * 20 = 6400 pixels against 800 + 4096. Only the full set forces a merge, and that pair wastes
// the fewest pixels, the others needing 420 * 20 = 8400.
TEST(Damage, more_rectangles_than_it_holds_merge_the_cheapest_pair_and_cover_them_all) {
    engine::Damage damage;
    Rects added;
    for (int i = 0; i <= static_cast<int>(engine::Damage::maxRects); ++i) {
        // Far apart, but the last two nearer than the others.
        added.push_back(
            {i * 400 - (i == static_cast<int>(engine::Damage::maxRects) ? 100 : 0), 0, 20, 20});
        damage.add(added.back());
    }
    ASSERT_EQ(damage.rects().size(), engine::Damage::maxRects);
    for (const ClipRect& rect : added) {
        // The intersection equals the added rectangle only if a kept one contains it entirely, so
        // no added area is lost in the merge.
        EXPECT_TRUE(std::any_of(damage.rects().begin(), damage.rects().end(),
                                [&](const ClipRect& kept) { return kept.intersect(rect) == rect; }))
            << rect.x;
    }
    EXPECT_EQ(damage.rects().back(), (ClipRect{2800, 0, 320, 20}));
    EXPECT_EQ(damage.bounds(), (ClipRect{0, 0, 3120, 20}));
}

TEST(DamageTracker, a_texture_whose_pixels_changed_redraws_where_it_is_drawn) {
    // Both lists are equal, so the damage comes from the texture alone: the marker's 10 x 10 quad
    // with its margin of one pixel.
    EXPECT_EQ(damageBetween(scene().list, scene().list, {3}), (Rects{{59, 69, 12, 12}}));
    EXPECT_EQ(damageBetween(scene().list, scene().list, {9}), kNothing);  // not drawn
}

TEST(DamageTracker, damage_stays_inside_a_changed_commands_clip_and_the_surface) {
    const ClipRect clip{0, 0, 30, 30};
    ListBuilder before, after;
    before.quad(0, 0, kSize, kSize, 1).quad(20, 20, 40, 40, 2, 0xffffffff, clip);
    after.quad(0, 0, kSize, kSize, 1).quad(22, 20, 40, 40, 2, 0xffffffff, clip);
    // The quad's bounds with their margin start at 19 and run past the clip, which ends them at
    // 30: 11 pixels each way.
    EXPECT_EQ(damageBetween(before.list, after.list), (Rects{{19, 19, 11, 11}}));

    ListBuilder offscreen;
    offscreen.quad(0, 0, kSize, kSize, 1).quad(90, -20, 40, 40, 2);
    // The old quad gives {19, 19, 11, 11} and the new one, cut to the surface, {89, 0, 39, 21}.
    // They merge into x 19 to 128 and y 0 to 30.
    EXPECT_EQ(damageBetween(before.list, offscreen.list), (Rects{{19, 0, 109, 30}}));
}

TEST(DamageTracker, vertices_outside_the_list_or_not_finite_redraw_everything) {
    ListBuilder broken = scene();
    // The marker's command starts at vertex 12 of 18, so 60 vertices reach far past the end of the
    // list. No bounds can be worked out from that, and the answer is the whole surface.
    broken.list.commands.back().vertexCount = 60;
    engine::DamageTracker tracker;
    tracker.update(scene().list, {});
    EXPECT_EQ(rectsOf(tracker.update(broken.list, {})), kWhole);
    EXPECT_EQ(rectsOf(tracker.update(scene().list, {})),
              kWhole);  // nothing is known of the broken frame

    ListBuilder infinite = scene();
    // One bad coordinate in one quad is enough, as its bounds can no longer be trusted to limit
    // the redraw.
    infinite.list.vertices.back().x = std::numeric_limits<float>::infinity();
    EXPECT_EQ(damageBetween(scene().list, infinite.list), kWhole);
}
