// Loading a font file and finding the one the game ships: damaged or odd files are refused with
// a log line, and an assets folder without a font leaves text undrawn rather than crashing.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/World.hpp>
#include <engine/platform/ReadFile.hpp>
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
    // An empty path stands for no font.
    return found ? *found : fs::path();
}

std::string bytesOf(const fs::path& file) {
    // The limit is 64 MiB, and a failed read is not reported here, so a caller that depends on the
    // contents should check their size.
    return engine::readRegularFile(file, 64u * 1024 * 1024).bytes;
}

void write(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed before the function returns.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Every printable ASCII character: enough glyphs at 64 px to fill several shelves of a page.
std::string printableAscii() {
    std::string text;
    // Runs from 33 to 126, which is 94 characters. The space is left out because it has no pixels
    // to look at.
    for (char c = '!'; c <= '~'; ++c) {
        text += c;
    }
    return text;
}

// The pixels of a glyph's rectangle in a texture of the null backend, found from the quad's
// texture coordinates and the texture's own size.
std::vector<std::uint8_t> glyphPixels(const engine::NullRenderBackend::Texture& texture,
                                      const glm::vec4& uv) {
    // The coordinates are fractions of the texture's size, so multiplying gives back whole pixels
    // only up to rounding. An edge at 9 may come out as 8.9999, and cutting it off would shift the
    // rectangle by a pixel.
    const int left = static_cast<int>(std::lround(uv.x * static_cast<float>(texture.width)));
    const int top = static_cast<int>(std::lround(uv.y * static_cast<float>(texture.height)));
    const int right = static_cast<int>(std::lround(uv.z * static_cast<float>(texture.width)));
    const int bottom = static_cast<int>(std::lround(uv.w * static_cast<float>(texture.height)));
    std::vector<std::uint8_t> pixels;
    // The right and bottom edges are exclusive, so an empty rectangle gives an empty result.
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // One byte a pixel, rows from the first on. at() throws if a rectangle reaches outside
            // the texture.
            pixels.push_back(texture.pixels.at(static_cast<std::size_t>(y) * texture.width + x));
        }
    }
    return pixels;
}

}  // namespace

TEST(Font, the_shipped_font_loads_and_has_latin_cjk_and_the_replacement_character) {
    const fs::path file = shippedFont();
    ASSERT_FALSE(file.empty());
    // Makes sure that the font under test is the one in the project's assets.
    EXPECT_EQ(file.parent_path(), fs::path(QUONTERRA_ASSETS_DIR) / "fonts");
    const auto font = engine::Font::load(file);
    ASSERT_NE(font, nullptr);
    // One sample for each script the game's texts may need, and the character shown in place of
    // unknown ones.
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
        // A std::function and not a plain pointer, because the makers capture the path and the
        // font's bytes.
        std::function<void()> make;  // puts something at `file`
        const char* reason;          // in the log line
    };
    // The oversized file begins with the bytes of a good font, so its size is the only thing wrong
    // with it. The link leads to a device that could be read without end, so it has to be refused
    // by its kind and not by its contents. The last case shows that a single missing byte is
    // enough for a refusal.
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
        // Clears the entry of the case before. A link is removed itself, not what it points to,
        // and a missing path is no error.
        fs::remove_all(file);
        c.make();
        // Started after the file has been made, so the one line expected below can only come from
        // loading.
        const testsupport::LogCapture logged;
        EXPECT_EQ(engine::Font::load(file), nullptr) << c.name;
        ASSERT_EQ(logged.lines().size(), 1u) << c.name << "\n" << logged;
        EXPECT_EQ(logged.lines()[0].level, engine::log::Level::Error) << c.name;
        EXPECT_TRUE(logged.contains(file.string())) << c.name << "\n" << logged;
        EXPECT_TRUE(logged.contains(c.reason)) << c.name << "\n" << logged;
    }
}

TEST(FontAtlas, starts_a_few_rows_tall_at_one_byte_a_pixel_and_grows_without_moving_a_glyph) {
    const auto font = engine::Font::load(shippedFont());
    ASSERT_NE(font, nullptr);
    engine::NullRenderBackend backend;
    std::vector<engine::GlyphQuad> a;
    font->layout("A", 64.0f, a);
    // Laying out only places the glyph; this call puts the page into a texture. The second
    // argument is the frame's number, which decides how long a replaced texture is kept.
    font->uploadPending(backend, 1);
    ASSERT_EQ(font->pageCount(), 1);
    ASSERT_EQ(a.size(), 1u);
    const int firstHeight = font->pageHeight(0);
    // Far less than a square page: the height follows what is needed, while the width is fixed
    // from the start.
    EXPECT_LE(firstHeight, 128);
    const engine::TextureId small = font->pageTexture(0);
    const engine::NullRenderBackend::Texture& smallTexture = backend.textures.at(small);
    EXPECT_EQ(smallTexture.format, engine::PixelFormat::Alpha8);
    EXPECT_EQ(smallTexture.height, firstHeight);
    EXPECT_EQ(smallTexture.pixels.size(),
              static_cast<std::size_t>(font->pageWidth(0)) * firstHeight);
    EXPECT_EQ(font->pageCoverage(0).size(), smallTexture.pixels.size());
    const glm::vec4 smallRect = font->textureRect(a[0]);
    // A copy of the pixels, so it can still be compared after the page has grown and its texture
    // has been replaced.
    const std::vector<std::uint8_t> drawn = glyphPixels(smallTexture, smallRect);
    // Makes sure that there is something drawn; otherwise the comparisons below would also pass
    // with two blank rectangles.
    ASSERT_GT(*std::max_element(drawn.begin(), drawn.end()), 200);

    // In the same frame, more glyphs than the page holds: it grows, and the small texture stays
    // for the quads already drawn from it.
    std::vector<engine::GlyphQuad> more;
    font->layout(printableAscii(), 64.0f, more);
    // Still frame 1, so the texture that the page has outgrown must remain.
    font->uploadPending(backend, 1);
    EXPECT_EQ(font->pageCount(), 1);
    EXPECT_GT(font->pageHeight(0), firstHeight);
    // A page grows in height only, at most until it is square.
    EXPECT_LE(font->pageHeight(0), font->pageWidth(0));
    ASSERT_TRUE(backend.textures.contains(small));
    // Quads already issued use the old coordinates with the old texture, and that pair must still
    // show the same glyph.
    EXPECT_EQ(glyphPixels(backend.textures.at(small), smallRect), drawn);
    EXPECT_NE(font->textureRect(a[0]), smallRect);  // the coordinates follow the new height
    const engine::NullRenderBackend::Texture& grown = backend.textures.at(font->pageTexture(0));
    EXPECT_EQ(grown.height, font->pageHeight(0));
    // The new coordinates with the new texture give the same pixels: the glyph was carried over
    // when the page grew.
    EXPECT_EQ(glyphPixels(grown, font->textureRect(a[0])), drawn);

    // A later frame number: no quad of the earlier frame needs the outgrown texture now, so it is
    // dropped and one remains.
    font->uploadPending(backend, 2);
    EXPECT_FALSE(backend.textures.contains(small));
    EXPECT_EQ(backend.textures.size(), 1u);
    font->releaseTextures(backend);
    EXPECT_TRUE(backend.textures.empty());
}

TEST(FontAtlas, a_full_page_starts_another_and_quads_keep_their_page) {
    engine::FontOptions options;
    // At 64 px only a few glyphs fit on a page of 128 x 128, so the 94 characters need several.
    options.pageSize = 128;
    const auto font = engine::Font::fromBytes(bytesOf(shippedFont()), "shipped font", options);
    ASSERT_NE(font, nullptr);
    engine::NullRenderBackend backend;
    std::vector<engine::GlyphQuad> quads;
    font->layout(printableAscii(), 64.0f, quads);
    font->uploadPending(backend, 1);
    // More than two pages, so that quads on a page in the middle are checked as well as on the
    // first and last.
    ASSERT_GT(font->pageCount(), 2);
    for (int page = 0; page < font->pageCount(); ++page) {
        EXPECT_LE(font->pageHeight(page), 128) << page;
        EXPECT_NE(font->pageTexture(page), 0u) << page;
    }
    for (const engine::GlyphQuad& quad : quads) {
        // Goes by the page stored in the quad. The same rectangle on another page would show other
        // glyphs or none.
        const auto& texture = backend.textures.at(font->pageTexture(quad.page));
        const std::vector<std::uint8_t> pixels = glyphPixels(texture, font->textureRect(quad));
        // Must stop here when there are no pixels, because the maximum of an empty range cannot be
        // read.
        ASSERT_FALSE(pixels.empty()) << static_cast<char>(quad.codepoint);
        EXPECT_GT(*std::max_element(pixels.begin(), pixels.end()), 100)
            << static_cast<char>(quad.codepoint);
    }
}

TEST(DefaultFont, is_the_first_font_file_of_the_assets_fonts_folder_by_name) {
    const testsupport::TempFolder assets("assets");
    fs::create_directories(assets / "fonts" / "A.ttf");  // a folder, not a font
    // By plain character order the names sort as A.ttf, C.TTC, a.txt, b.otf, d.ttf. The first is a
    // folder, so C.TTC wins, which also shows that the ending is matched in capitals. With case
    // ignored in sorting, b.otf would come first. The files are empty: the choice rests on names
    // and not on contents.
    for (const char* name : {"b.otf", "C.TTC", "a.txt", "d.ttf"}) {
        write(assets / "fonts" / name, "");
    }
    EXPECT_EQ(engine::findDefaultFont(assets), assets / "fonts" / "C.TTC");
}

TEST(DefaultFont, an_assets_folder_without_a_font_gives_none_and_never_a_system_font) {
    const testsupport::TempFolder assets("assets");
    // The round without a fonts folder must come first, since the folder made in the second round
    // stays.
    for (const bool withFolder : {false, true}) {
        if (withFolder) {
            fs::create_directories(assets / "fonts");
            write(assets / "fonts" / "README", "no fonts here");
        }
        // A new capture for each round, so that the count of one line is not a sum over both.
        const testsupport::LogCapture logged;
        EXPECT_EQ(engine::findDefaultFont(assets), std::nullopt) << withFolder;
        ASSERT_EQ(logged.lines().size(), 1u) << logged;
        EXPECT_TRUE(logged.contains("no font file")) << logged;
        EXPECT_TRUE(logged.contains((assets / "fonts").string())) << logged;
    }
}

TEST(DefaultFont, without_a_font_labels_draw_nothing_and_the_frame_goes_on) {
    const testsupport::TempFolder assets("assets");
    // In place before the engine is built, so that messages from its start are caught as well.
    const testsupport::LogCapture logged;
    auto backend = std::make_unique<engine::NullRenderBackend>();
    // Without this the backend takes no lists and the check for no vertices would prove nothing.
    backend->recordDrawLists = true;
    // Taken before the pointer is moved into the configuration. The move hands over the pointer
    // and leaves the backend where it is, so the reference holds as long as the engine lives.
    const engine::NullRenderBackend& drawn = *backend;
    engine::EngineConfig config;
    config.render = std::move(backend);
    // An empty folder, so the engine finds no font.
    config.assetsFolder = assets;
    engine::Engine engine(std::move(config));
    engine::Scene& scene = engine.world().scenes.active();
    engine::GameObject& camera = scene.createObject("Camera");
    camera.tag = "MainCamera";
    camera.addComponent<engine::Camera>();
    auto& label = scene.createObject("Label").addComponent<engine::TextRenderer>();
    label.text = "分数 12";

    engine.frame(1.0 / 60.0);
    // The second frame shows that drawing goes on and that the message is not repeated.
    engine.frame(1.0 / 60.0);

    EXPECT_TRUE(drawn.lastList.vertices.empty());
    // A label that has text but no font measures zero.
    EXPECT_EQ(label.width(), 0.0f);
    EXPECT_TRUE(logged.contains("texts are not drawn")) << logged;
    EXPECT_EQ(logged.texts(engine::log::Level::Error).size(), 2u) << logged;  // once, not per frame
}
