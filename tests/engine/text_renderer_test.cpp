/*
 * Checks text from the string a label stores to the textured quads that reach the backend: layout
 * width, line count, alignment, length limits and glyph atlas pages. Labels are added to the
 * active scene, one engine frame is run, and the draw list recorded by the null backend is read
 * back, six vertices to a glyph. The byte limit on stored text is also tested alone, without an
 * engine. A font and a main camera must be in place before a label can be drawn, which the fixture
 * sees to before each test.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/core/World.hpp>
#include <engine/render/BoundedText.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/render/null/NullRenderBackend.hpp>

namespace {

// An engine drawing through the null backend, with a camera and a way to add labels.
class TextRenderer : public testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<engine::NullRenderBackend>();
        backend->recordDrawLists = true;
        // Taken before the backend is moved into the config: ownership goes on to the engine, and
        // this plain pointer is the tests' only way to the recorded lists and textures.
        null_ = backend.get();
        engine::EngineConfig config;
        config.render = std::move(backend);
        engine_ = std::make_unique<engine::Engine>(std::move(config));
        // A fatal failure here keeps the test body from running, so no test goes on to count
        // glyphs without a font.
        ASSERT_NE(engine_->renderer().defaultFont(), nullptr) << "a CJK font is installed";
        engine::GameObject& camera = scene().createObject("Camera");
        camera.tag = "MainCamera";
        camera.addComponent<engine::Camera>();
    }
    engine::Scene& scene() { return engine_->world().scenes.active(); }
    engine::TextRenderer& label(const std::string& text) {
        auto& renderer = scene().createObject("Label").addComponent<engine::TextRenderer>();
        renderer.text = text;
        renderer.size = 1.0f;
        return renderer;
    }
    const engine::NullRenderBackend& backend() const { return *null_; }
    // The result refers to the backend's one `lastList`, not a copy: read what is needed from it
    // before drawing another frame.
    const engine::DrawList& drawFrame() {
        engine_->frame(1.0 / 60.0);
        return null_->lastList;
    }

  private:
    engine::NullRenderBackend* null_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace

TEST_F(TextRenderer, draws_latin_and_chinese_glyphs_centred_on_its_object) {
    const engine::TextRenderer& text = label("分数 12");
    const engine::DrawList& list = drawFrame();

    ASSERT_EQ(list.vertices.size(), 4u * 6u);  // four glyphs; the space draws nothing
    ASSERT_FALSE(list.commands.empty());
    EXPECT_NE(list.commands.front().texture, 0u);
    EXPECT_TRUE(backend().textures.contains(list.commands.front().texture));
    float minX = 1, maxX = -1;
    for (const engine::Vertex& v : list.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    // The sum of the two edges is twice the middle, so this lets the centre be off by 0.025.
    EXPECT_NEAR(minX + maxX, 0.0f, 0.05f);  // centred on the object at the view's centre
    EXPECT_GT(text.width(), 2.0f);
}

TEST(BoundedText, a_cut_never_ends_inside_a_utf8_character) {
    struct Case {
        std::string text;
        std::size_t maxBytes;
        std::size_t kept;
    };
    // In "a分" the first character takes one byte and the second three: a limit of 3 would split
    // the second, so 1 byte is kept, while a limit of 4 keeps both.
    const Case cases[] = {
        {"abc", 10, 3}, {"abcdef", 4, 4},
        {"a分", 1, 1},  {"a分", 3, 1},  // 分 is three bytes: it does not fit in part
        {"a分", 4, 4},  {"分", 2, 0},
        {"😀😀", 7, 4},                                        // four-byte characters
        {"😀😀", 8, 8},   {"\x80\x80\x80\x80\x80\x80", 5, 5},  // not UTF-8: cut where the limit falls
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::utf8PrefixLength(c.text, c.maxBytes), c.kept)
            << c.text << " within " << c.maxBytes;
    }
}

TEST(BoundedText, a_long_text_is_cut_when_it_is_set_and_lets_the_long_buffer_go) {
    constexpr std::size_t limit = engine::BoundedText::kMaxBytes;
    engine::BoundedText text;
    text = std::string(1'000'000, 'A');
    EXPECT_EQ(text.str().size(), limit);
    // Shortening a string in place keeps its old capacity, so the size alone would not show that
    // the megabyte was released.
    EXPECT_LT(text.str().capacity(), 2 * limit);

    std::string chinese;
    while (chinese.size() < 1'000'000) {
        chinese += "分";
    }
    text = chinese;
    // Integer division rounds the limit down to whole three-byte characters: a limit of 100 would
    // give 99.
    EXPECT_EQ(text.str().size(), limit / 3 * 3);
    EXPECT_TRUE(text.str().ends_with("分"));

    text = "short";
    EXPECT_EQ(text, "short");
}

TEST_F(TextRenderer, a_line_break_stacks_two_lines_each_aligned_and_the_block_centred) {
    engine::TextRenderer& text = label("WW");
    // Measured before any frame is drawn, so the width must be worked out on request and not left
    // over from drawing.
    const float wide = text.width();
    text.text = "WW\nii";
    EXPECT_FLOAT_EQ(text.width(), wide);  // the widest line
    EXPECT_EQ(text.lineCount(), 2);

    const engine::DrawList& list = drawFrame();
    ASSERT_EQ(list.vertices.size(), 4u * 6u);
    // The first two glyphs (the line above) lie higher than the last two, and the block is centred
    // on the object vertically, each line horizontally.
    const auto bounds = [&](std::size_t firstGlyph) {
        // x and y hold the minimum, z and w the maximum. The box starts inside out so that the
        // first vertex sets all four.
        glm::vec4 box{1e9f, 1e9f, -1e9f, -1e9f};
        for (std::size_t i = firstGlyph * 6; i < (firstGlyph + 2) * 6; ++i) {
            const engine::Vertex& v = list.vertices[i];
            box = {std::min(box.x, v.x), std::min(box.y, v.y), std::max(box.z, v.x),
                   std::max(box.w, v.y)};
        }
        return box;
    };
    const glm::vec4 upper = bounds(0), lower = bounds(2);
    // y grows upwards: the bottom of the upper line must be above the top of the lower one.
    EXPECT_GT(upper.y, lower.w);
    EXPECT_NEAR(upper.x + upper.z, 0.0f, 0.05f);
    EXPECT_NEAR(lower.x + lower.z, 0.0f, 0.05f);
    EXPECT_LT(lower.z - lower.x, upper.z - upper.x);
    EXPECT_NEAR(upper.w + lower.y, 0.0f, 0.3f);

    text.text = "one line";
    EXPECT_EQ(text.lineCount(), 1);
    text.alignment = engine::TextRenderer::Align::Left;
    text.text = "WW\nii";
    const engine::DrawList& left = drawFrame();
    // Vertex 0 begins the first glyph of the upper line and vertex 12 the third glyph, which is
    // the first of the lower line.
    ASSERT_EQ(left.vertices.size(), 4u * 6u);
    // Left-aligned lines start at the object.
    EXPECT_NEAR(left.vertices[0].x, left.vertices[12].x, 0.1f);
}

TEST_F(TextRenderer, a_megabyte_label_lays_out_and_draws_a_bounded_number_of_glyphs) {
    const engine::TextRenderer& text = label(std::string(1'000'000, 'A'));
    // Each 'A' is one byte and one quad, so the byte limit is also the number of glyphs drawn.
    const std::size_t glyphs = engine::BoundedText::kMaxBytes;
    EXPECT_EQ(drawFrame().vertices.size(), glyphs * 6);
    EXPECT_EQ(drawFrame().vertices.size(), glyphs * 6);
    EXPECT_EQ(text.text.str().size(), glyphs);
}

TEST_F(TextRenderer, a_label_is_laid_out_again_after_each_setting_even_a_copy) {
    engine::TextRenderer& narrow = label("iii");
    engine::TextRenderer& wide = label("WWWWWW");
    // Asking for both widths here forces a first layout, so a layout wrongly kept after the
    // assignment below would show up as the old width.
    const float narrowWidth = narrow.width();
    const float wideWidth = wide.width();
    ASSERT_GT(wideWidth, narrowWidth);

    // Both texts are at their first setting: the copy must still count as a change.
    narrow.text = wide.text;
    EXPECT_FLOAT_EQ(narrow.width(), wideWidth);

    narrow.text = "   ";  // spaces advance the pen and draw nothing
    wide.text = "";
    EXPECT_GT(narrow.width(), 0.0f);
    EXPECT_EQ(wide.width(), 0.0f);
    EXPECT_TRUE(drawFrame().vertices.empty());
}

TEST_F(TextRenderer, labels_that_grow_the_atlas_mid_frame_each_draw_their_own_glyphs) {
    label("A");
    std::string many;
    // This adds the 94 visible ASCII characters. The counter stops at 127, which still fits a
    // signed char.
    for (char c = '!'; c <= '~'; ++c) {
        many += c;
    }
    label(many);
    label("分数");
    const engine::DrawList& list = drawFrame();
    ASSERT_EQ(list.vertices.size() % 6, 0u);
    // One glyph, then 94, then two: 97 quads, or 582 vertices. The labels contain no spaces, so
    // each character must give a quad.
    ASSERT_EQ(list.vertices.size(), (1 + many.size() + 2) * 6);

    // Every quad's texture is alive when the list is drawn, and its coordinates land on ink.
    std::size_t quad = 0;
    for (const engine::DrawCommand& command : list.commands) {
        ASSERT_TRUE(backend().textures.contains(command.texture));
        const engine::NullRenderBackend::Texture& texture = backend().textures.at(command.texture);
        // Alpha8 stores one byte a pixel, which the index y * width + x below relies on.
        ASSERT_EQ(texture.format, engine::PixelFormat::Alpha8);
        for (std::size_t first = command.firstVertex;
             first < command.firstVertex + command.vertexCount; first += 6) {
            float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
            for (std::size_t i = first; i < first + 6; ++i) {
                u0 = std::min(u0, list.vertices[i].u);
                v0 = std::min(v0, list.vertices[i].v);
                u1 = std::max(u1, list.vertices[i].u);
                v1 = std::max(v1, list.vertices[i].v);
            }
            int ink = 0;
            // Texture coordinates run from 0 to 1, so scaling by the texture's size gives the
            // quad's block of pixels. The brightest one is kept: coordinates left over from a
            // smaller page would tend to land on the wrong place.
            for (int y = static_cast<int>(v0 * texture.height);
                 y < static_cast<int>(v1 * texture.height); ++y) {
                for (int x = static_cast<int>(u0 * texture.width);
                     x < static_cast<int>(u1 * texture.width); ++x) {
                    ink = std::max<int>(
                        ink, texture.pixels[static_cast<std::size_t>(y) * texture.width + x]);
                }
            }
            EXPECT_GT(ink, 100) << "quad " << quad;
            ++quad;
        }
    }
    // The commands together must account for the whole vertex list, or some quads would have gone
    // unchecked.
    EXPECT_EQ(quad, list.vertices.size() / 6);

    // The next frame draws all from the grown page alone.
    const engine::DrawList& next = drawFrame();
    for (const engine::DrawCommand& command : next.commands) {
        EXPECT_TRUE(backend().textures.contains(command.texture));
    }
    // One texture left means that the pages outgrown during the previous frame have been released
    // by now.
    EXPECT_EQ(backend().textures.size(), 1u);
}
