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
        null_ = backend.get();
        engine::EngineConfig config;
        config.render = std::move(backend);
        engine_ = std::make_unique<engine::Engine>(std::move(config));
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
    EXPECT_NEAR(minX + maxX, 0.0f, 0.05f);  // centred on the object at the view's centre
    EXPECT_GT(text.width(), 2.0f);
}

TEST(BoundedText, a_cut_never_ends_inside_a_utf8_character) {
    struct Case {
        std::string text;
        std::size_t maxBytes;
        std::size_t kept;
    };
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
    EXPECT_LT(text.str().capacity(), 2 * limit);

    std::string chinese;
    while (chinese.size() < 1'000'000) {
        chinese += "分";
    }
    text = chinese;
    EXPECT_EQ(text.str().size(), limit / 3 * 3);
    EXPECT_TRUE(text.str().ends_with("分"));

    text = "short";
    EXPECT_EQ(text, "short");
}

TEST_F(TextRenderer, a_megabyte_label_lays_out_and_draws_a_bounded_number_of_glyphs) {
    const engine::TextRenderer& text = label(std::string(1'000'000, 'A'));
    const std::size_t glyphs = engine::BoundedText::kMaxBytes;
    EXPECT_EQ(drawFrame().vertices.size(), glyphs * 6);
    EXPECT_EQ(drawFrame().vertices.size(), glyphs * 6);
    EXPECT_EQ(text.text.str().size(), glyphs);
}

TEST_F(TextRenderer, a_label_is_laid_out_again_after_each_setting_even_a_copy) {
    engine::TextRenderer& narrow = label("iii");
    engine::TextRenderer& wide = label("WWWWWW");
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
