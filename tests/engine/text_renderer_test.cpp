#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/core/World.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/render/null/NullRenderBackend.hpp>

TEST(TextRenderer, draws_latin_and_chinese_glyphs_centred_on_its_object) {
    auto backend = std::make_unique<engine::NullRenderBackend>();
    engine::NullRenderBackend& null = *backend;
    engine::EngineConfig config;
    config.render = std::move(backend);
    engine::Engine engine(std::move(config));
    ASSERT_NE(engine.renderer().defaultFont(), nullptr) << "a CJK font is installed";

    engine::Scene& scene = engine.world().scenes.active();
    engine::GameObject& camera = scene.createObject("Camera");
    camera.tag = "MainCamera";
    camera.addComponent<engine::Camera>();
    engine::GameObject& label = scene.createObject("Label");
    auto& text = label.addComponent<engine::TextRenderer>();
    text.text = "分数 12";
    text.size = 1.0f;
    engine.frame(1.0 / 60.0);

    const engine::DrawList& list = null.lastList;
    ASSERT_EQ(list.vertices.size(), 4u * 6u);  // four glyphs; the space draws nothing
    ASSERT_FALSE(list.commands.empty());
    EXPECT_NE(list.commands.front().texture, 0u);
    EXPECT_TRUE(null.textures.contains(list.commands.front().texture));
    float minX = 1, maxX = -1;
    for (const engine::Vertex& v : list.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    EXPECT_NEAR(minX + maxX, 0.0f, 0.05f);  // centred on the object at the view's centre
    EXPECT_GT(text.width(), 2.0f);
}
