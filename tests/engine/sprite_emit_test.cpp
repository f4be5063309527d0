// How a sprite becomes triangles: the opaque part of a fully opaque sprite drawn apart from the
// blended rest, a nine-sliced sprite's edges kept, and nothing emitted for what would be
// invisible.

#include <cmath>
#include <iterator>
#include <memory>
#include <set>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <engine/render/Renderer.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <engine/ui/CanvasGroup.hpp>

#include "support/EngineFixture.hpp"

namespace {

// A 4 x 2 sprite centred on its object, cut from the middle of its texture, whose middle half
// each way is opaque.
std::shared_ptr<engine::Sprite> panel() {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = 7;
    sprite->size = {4, 2};
    sprite->uv = {0.1f, 0.2f, 0.9f, 0.8f};
    sprite->opaque = {0.25f, 0.25f, 0.75f, 0.75f};
    return sprite;
}

class SpriteEmit : public test::EngineFixture {
  protected:
    engine::SpriteRenderer& sprite(std::shared_ptr<engine::Sprite> picture) {
        auto& renderer = scene().createObject("Sprite").addComponent<engine::SpriteRenderer>();
        renderer.sprite = std::move(picture);
        return renderer;
    }
    // The renderer's triangles in its own space (identity projection) under `model`.
    engine::DrawList emit(const engine::SpriteRenderer& renderer,
                          const glm::mat4& model = glm::mat4(1.0f)) {
        engine::DrawList list;
        const glm::mat4 projection(1.0f);
        engine::DrawEmitter out(list, projection);
        out.setModel(model);
        renderer.emit(out);
        return list;
    }
};

float area(const engine::DrawList& list, bool opaque) {
    float sum = 0;
    for (const engine::DrawCommand& command : list.commands) {
        if (command.opaque != opaque) {
            continue;
        }
        for (std::uint32_t i = command.firstVertex; i < command.firstVertex + command.vertexCount;
             i += 3) {
            const engine::Vertex &a = list.vertices[i], &b = list.vertices[i + 1],
                                 &c = list.vertices[i + 2];
            sum += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        }
    }
    return sum;
}

}  // namespace

TEST_F(SpriteEmit,
       an_opaque_sprite_draws_its_opaque_part_apart_with_unchanged_texture_coordinates) {
    const engine::DrawList list = emit(sprite(panel()));

    ASSERT_EQ(list.commands.size(), 3u);  // the strips below, the opaque middle, the strips above
    EXPECT_FLOAT_EQ(area(list, true), 2.0f * 1.0f);
    EXPECT_FLOAT_EQ(area(list, false), 4.0f * 2.0f - 2.0f);
    for (const engine::DrawCommand& command : list.commands) {
        EXPECT_EQ(command.texture, 7u);
        if (!command.opaque) {
            continue;
        }
        ASSERT_EQ(command.vertexCount, 6u);
        for (std::uint32_t i = command.firstVertex; i < command.firstVertex + 6; ++i) {
            EXPECT_EQ(std::abs(list.vertices[i].x), 1.0f);
            EXPECT_EQ(std::abs(list.vertices[i].y), 0.5f);
        }
    }
    // Every point keeps the texture coordinate the whole rectangle gives it.
    for (const engine::Vertex& v : list.vertices) {
        EXPECT_NEAR(v.u, 0.1f + (v.x + 2.0f) / 4.0f * 0.8f, 1e-6f);
        EXPECT_NEAR(v.v, 0.8f - (v.y + 1.0f) / 2.0f * 0.6f, 1e-6f);
    }
}

TEST_F(SpriteEmit, the_cut_pieces_share_their_corners_exactly_and_keep_the_outline) {
    const glm::mat4 turned =
        glm::rotate(glm::translate(glm::mat4(1.0f), {0.3f, -0.7f, 0.0f}), 0.6f, {0, 0, 1});
    engine::SpriteRenderer& whole = sprite(panel());
    const engine::DrawList cut = emit(whole, turned);
    whole.color.a = 0.5f;  // blended: drawn as one quad
    const engine::DrawList one = emit(whole, turned);

    std::set<std::pair<float, float>> points, outline;
    for (const engine::Vertex& v : cut.vertices) {
        points.insert({v.x, v.y});
    }
    for (const engine::Vertex& v : one.vertices) {
        outline.insert({v.x, v.y});
    }
    EXPECT_EQ(points.size(), 16u);  // a 4 x 4 grid: no piece has a corner of its own
    EXPECT_EQ(outline.size(), 4u);
    for (const auto& corner : outline) {
        EXPECT_TRUE(points.contains(corner));
    }
}

TEST_F(SpriteEmit, an_opaque_part_at_the_edges_leaves_only_the_strips_that_remain) {
    struct Case {
        glm::vec4 opaque;
        std::size_t pieces;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, 1},          // all opaque
        {{0, 0.25f, 1, 0.75f}, 3},  // a band across: a strip below and one above
        {{0.5f, 0, 1, 1}, 2},       // the right half
        {{-1, -1, 2, 2}, 1},        // beyond the edges: held to them
    };
    for (const Case& c : cases) {
        auto picture = panel();
        picture->opaque = c.opaque;
        const engine::DrawList list = emit(sprite(picture));
        EXPECT_EQ(list.vertices.size(), 6 * c.pieces) << c.opaque.x << " " << c.opaque.y;
        EXPECT_FLOAT_EQ(area(list, true) + area(list, false), 8.0f);
    }
}

TEST_F(SpriteEmit, a_sprite_drawn_translucent_or_without_a_known_opaque_part_is_one_blended_quad) {
    engine::SpriteRenderer& faded = sprite(panel());
    faded.color.a = 0.99f;
    engine::SpriteRenderer& grouped = sprite(panel());
    grouped.gameObject().addComponent<engine::CanvasGroup>().alpha = 0.9f;
    auto plain = panel();
    plain->opaque = {};
    engine::SpriteRenderer& unknown = sprite(plain);
    auto flat = panel();
    flat->opaque = {0.5f, 0, 0.5f, 1};  // no area
    engine::SpriteRenderer& empty = sprite(flat);

    for (const engine::SpriteRenderer* renderer : {&faded, &grouped, &unknown, &empty}) {
        const engine::DrawList list = emit(*renderer);
        ASSERT_EQ(list.commands.size(), 1u);
        EXPECT_FALSE(list.commands[0].opaque);
        EXPECT_EQ(list.commands[0].vertexCount, 6u);
    }
}

TEST_F(SpriteEmit, a_sprite_is_drawn_in_its_colour_times_its_material_colour) {
    engine::SpriteRenderer& tinted = sprite(panel());
    tinted.color = {0.5f, 1.0f, 0.8f, 1.0f};
    tinted.materialColor = {1.0f, 0.4f, 0.5f, 0.5f};
    const engine::DrawList list = emit(tinted);
    ASSERT_EQ(list.commands.size(), 1u) << "a translucent material draws one blended quad";
    EXPECT_FALSE(list.commands[0].opaque);
    for (const engine::Vertex& vertex : list.vertices) {
        EXPECT_EQ(vertex.rgba, (engine::Color{0.5f, 0.4f, 0.4f, 0.5f}).packed());
    }
    tinted.materialColor.a = 0.0f;
    EXPECT_FALSE(tinted.drawsAnything());
    EXPECT_TRUE(emit(tinted).vertices.empty());
}

TEST_F(SpriteEmit, nothing_is_emitted_whose_alpha_packs_to_zero) {
    engine::SpriteRenderer& faint = sprite(panel());
    faint.color.a = 0.001f;
    EXPECT_TRUE(emit(faint).vertices.empty());

    engine::DrawList list;
    const glm::mat4 identity(1.0f);
    engine::DrawEmitter out(list, identity);
    out.setModel(identity);
    out.triangle({0, 0}, {1, 0}, {0, 1}, 0x00ffffff);
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    out.quad(3, corners, {0, 0, 1, 1}, 0x00ffffff);
    EXPECT_TRUE(list.commands.empty());
    out.triangle({0, 0}, {1, 0}, {0, 1}, 0x01ffffff);
    EXPECT_EQ(list.vertices.size(), 3u);
}

TEST_F(SpriteEmit, a_nine_sliced_sprite_keeps_its_edges_and_stretches_its_middle) {
    // A 10 x 6 picture with edges 2 wide, drawn 40 x 20: the corners stay 2 x 2, the middle
    // takes the rest, and the texture coordinates stop where the picture's edges stop.
    auto picture = std::make_shared<engine::Sprite>();
    picture->texture = 3;
    picture->size = {40, 20};
    picture->pivot = {0, 0};
    picture->uv = {0, 0, 1, 1};
    picture->picture = {10, 6};
    picture->border = {2, 2, 2, 2};
    picture->opaque = {0.1f, 0.1f, 0.9f, 0.9f};
    const engine::DrawList list = emit(sprite(picture));

    ASSERT_EQ(list.vertices.size(), 6u * 9);
    std::set<float> xs, ys, us, vs;
    for (const engine::Vertex& v : list.vertices) {
        xs.insert(v.x);
        ys.insert(v.y);
        us.insert(v.u);
        vs.insert(v.v);
    }
    EXPECT_EQ(xs, (std::set<float>{0, 2, 38, 40}));
    EXPECT_EQ(ys, (std::set<float>{0, 2, 18, 20}));
    EXPECT_EQ(us, (std::set<float>{0, 0.2f, 0.8f, 1}));
    ASSERT_EQ(vs.size(), 4u);
    EXPECT_NEAR(*std::next(vs.begin()), 1.0f / 3, 1e-6f);
    EXPECT_NEAR(*std::next(vs.begin(), 2), 2.0f / 3, 1e-6f);
    // The middle's picture lies inside the opaque part: it alone is drawn opaque.
    EXPECT_FLOAT_EQ(area(list, true), 36.0f * 16.0f);
    EXPECT_FLOAT_EQ(area(list, false), 40.0f * 20.0f - 36.0f * 16.0f);

    // Translucent, or with an opaque part short of the middle, nothing is opaque.
    picture->opaque = {0.3f, 0.3f, 0.7f, 0.7f};
    EXPECT_FLOAT_EQ(area(emit(sprite(picture)), true), 0.0f);
    picture->opaque = {0.1f, 0.1f, 0.9f, 0.9f};
    engine::SpriteRenderer& faded = sprite(picture);
    faded.color.a = 0.5f;
    EXPECT_FLOAT_EQ(area(emit(faded), true), 0.0f);

    // Drawn smaller than its edges, the middle shrinks to nothing and the edges meet.
    picture->size = {3, 3};
    const engine::DrawList small = emit(sprite(picture));
    EXPECT_EQ(small.vertices.size(), 6u * 4);
    EXPECT_FLOAT_EQ(area(small, false), 9.0f);
}
