// Loading a font file and finding the one the game ships: damaged or odd files are refused with
// a log line, and an assets folder without a font leaves text undrawn rather than crashing.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/World.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/Font.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/render/null/NullRenderBackend.hpp>

#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;

fs::path shippedFont() {
    const auto found = engine::findDefaultFont();
    return found ? *found : fs::path();
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

TEST(Font, the_shipped_font_loads_and_has_latin_cjk_and_the_replacement_character) {
    const fs::path file = shippedFont();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.parent_path(), fs::path(QUONTERRA_ASSETS_DIR) / "fonts");
    const auto font = engine::Font::load(file);
    ASSERT_NE(font, nullptr);
    for (const char32_t c : {U'A', U'é', U'分', U'ж', U'한', U'の', U'…', U'\uFFFD'}) {
        EXPECT_TRUE(font->hasGlyph(c)) << static_cast<unsigned>(c);
    }
}

TEST(Font, a_file_that_is_not_a_sound_font_is_refused_with_a_line_naming_it) {
    const testsupport::TempFolder folder("font");
    const fs::path file = folder / "broken.ttf";
    const std::string font = bytesOf(shippedFont());
    ASSERT_GT(font.size(), 1000u);
    struct Case {
        const char* name;
        std::function<void()> make;  // puts something at `file`
        const char* reason;          // in the log line
    };
    const Case cases[] = {
        {"no file", [] {}, "does not exist"},
        {"a folder", [&] { fs::create_directory(file); }, "is a folder"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "is not a regular file"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); },
         "is not a regular file"},
        {"a file past the size limit",
         [&] {
             write(file, font);
             fs::resize_file(file, 33u * 1024 * 1024);
         },
         "is larger than"},
        {"an empty file", [&] { write(file, ""); }, "not a font file"},
        {"text", [&] { write(file, "score=Score\nmerged=Merged\n"); }, "not a font file"},
        {"the first half of a font", [&] { write(file, font.substr(0, font.size() / 2)); },
         "cut off or damaged"},
        {"a font without its last byte", [&] { write(file, font.substr(0, font.size() - 1)); },
         "cut off or damaged"},
    };
    for (const Case& c : cases) {
        fs::remove_all(file);
        c.make();
        const testsupport::LogCapture logged;
        EXPECT_EQ(engine::Font::load(file), nullptr) << c.name;
        ASSERT_EQ(logged.lines().size(), 1u) << c.name << "\n" << logged;
        EXPECT_EQ(logged.lines()[0].level, engine::log::Level::Error) << c.name;
        EXPECT_TRUE(logged.contains(file.string())) << c.name << "\n" << logged;
        EXPECT_TRUE(logged.contains(c.reason)) << c.name << "\n" << logged;
    }
}

TEST(DefaultFont, is_the_first_font_file_of_the_assets_fonts_folder_by_name) {
    const testsupport::TempFolder assets("assets");
    fs::create_directories(assets / "fonts" / "A.ttf");  // a folder, not a font
    for (const char* name : {"b.otf", "C.TTC", "a.txt", "d.ttf"}) {
        write(assets / "fonts" / name, "");
    }
    EXPECT_EQ(engine::findDefaultFont(assets), assets / "fonts" / "C.TTC");
}

TEST(DefaultFont, an_assets_folder_without_a_font_gives_none_and_never_a_system_font) {
    const testsupport::TempFolder assets("assets");
    for (const bool withFolder : {false, true}) {
        if (withFolder) {
            fs::create_directories(assets / "fonts");
            write(assets / "fonts" / "README", "no fonts here");
        }
        const testsupport::LogCapture logged;
        EXPECT_EQ(engine::findDefaultFont(assets), std::nullopt) << withFolder;
        ASSERT_EQ(logged.lines().size(), 1u) << logged;
        EXPECT_TRUE(logged.contains("no font file")) << logged;
        EXPECT_TRUE(logged.contains((assets / "fonts").string())) << logged;
    }
}

TEST(DefaultFont, without_a_font_labels_draw_nothing_and_the_frame_goes_on) {
    const testsupport::TempFolder assets("assets");
    const testsupport::LogCapture logged;
    auto backend = std::make_unique<engine::NullRenderBackend>();
    backend->recordDrawLists = true;
    const engine::NullRenderBackend& drawn = *backend;
    engine::EngineConfig config;
    config.render = std::move(backend);
    config.assetsFolder = assets;
    engine::Engine engine(std::move(config));
    engine::Scene& scene = engine.world().scenes.active();
    engine::GameObject& camera = scene.createObject("Camera");
    camera.tag = "MainCamera";
    camera.addComponent<engine::Camera>();
    auto& label = scene.createObject("Label").addComponent<engine::TextRenderer>();
    label.text = "分数 12";

    engine.frame(1.0 / 60.0);
    engine.frame(1.0 / 60.0);

    EXPECT_TRUE(drawn.lastList.vertices.empty());
    EXPECT_EQ(label.width(), 0.0f);
    EXPECT_TRUE(logged.contains("texts are not drawn")) << logged;
    EXPECT_EQ(logged.texts(engine::log::Level::Error).size(), 2u) << logged;  // once, not per frame
}
