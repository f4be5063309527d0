/*
 * Checks the game's painted pictures and synthesized sounds by reading back what they produce.
 * Dice faces are drawn on a canvas and judged by their pixels, through a body colour and a count
 * of connected regions. Sprites are painted by an Art on a null backend that keeps its texture
 * pages in memory, so a sprite's rectangle can be cut out of its page and measured; the same Art
 * is then resized or painted step by step to test when pictures are made. Sounds are tested as
 * 16-bit samples, and the promotional board is put through the game's rules.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/app/HeadlessHost.hpp>
#include <engine/render/null/NullRenderBackend.hpp>
#include <game/art/Art.hpp>
#include <game/art/Canvas.hpp>
#include <game/art/DiceArt.hpp>
#include <game/art/ShareArt.hpp>
#include <game/art/SoundEffects.hpp>
#include <game/scenes/GameSetup.hpp>
#include <rules/Cascade.hpp>
#include <rules/Match.hpp>

using game::art::Canvas;

namespace {

// Straight-line distance in red, green and blue, with alpha left out. For channels from 0 to 1 it
// runs from 0 to about 1.73, which is the scale of the thresholds below.
float distance(engine::Color a, engine::Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// The most common opaque colour of a face, to a few bits per channel: the die's body.
engine::Color bodyColour(const Canvas& face) {
    // Counts pixels by a packed key of three channels, each rounded to 0..15. A colour of (1.0,
    // 0.5, 0.0) gives 15, 8 and 0, so its key is 15 * 256 + 8 * 16 + 0 = 3968. Near shades of the
    // body thus fall together.
    std::map<int, int> counts;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            const engine::Color c = face.pixel(x, y);
            // Smoothed edge pixels are partly transparent and would add blends that belong to no
            // real colour of the face.
            if (c.a >= 1.0f) {
                ++counts[static_cast<int>(c.r * 15.0f + 0.5f) * 256 +
                         static_cast<int>(c.g * 15.0f + 0.5f) * 16 +
                         static_cast<int>(c.b * 15.0f + 0.5f)];
            }
        }
    }
    // Needs at least one fully opaque pixel, since the result is dereferenced. Of equally common
    // colours the one with the lowest key wins, because the map is walked in key order.
    const int key =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    // Unpacks the key: 3968 gives 15, 8 and 0 again, so the middle channel comes back as 8 / 15 =
    // 0.533. Rounding moves a channel by at most 1 / 30.
    return {static_cast<float>(key / 256) / 15.0f, static_cast<float>(key / 16 % 16) / 15.0f,
            static_cast<float>(key % 16) / 15.0f, 1.0f};
}

// The connected regions of opaque pixels that stand out clearly from the body colour.
int countPips(const Canvas& face) {
    const engine::Color body = bodyColour(face);
    const int w = face.width(), h = face.height();
    // One state per pixel: 0 is not part of a pip, 1 is part of a pip not yet reached, 2 is
    // already counted.
    std::vector<char> mark(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const engine::Color c = face.pixel(x, y);
            // The 0.5 is far above the rounding error of the body colour, at most about 0.06 in
            // all, so plain body pixels are not taken for pips.
            mark[static_cast<std::size_t>(y * w + x)] = c.a >= 0.9f && distance(c, body) > 0.5f;
        }
    }
    int pips = 0;
    std::vector<int> stack;
    // Each pixel still at 1 begins a new pip, and the fill below turns the whole of that pip to 2
    // before the scan goes on, so no pip is counted twice.
    for (int start = 0; start < w * h; ++start) {
        if (mark[static_cast<std::size_t>(start)] != 1) {
            continue;
        }
        ++pips;
        mark[static_cast<std::size_t>(start)] = 2;
        stack.push_back(start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % w, y = at / w;
            // Only the four direct neighbours join a region; pixels that touch at a corner alone
            // stay apart.
            const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& [nx, ny] : neighbours) {
                const int next = ny * w + nx;
                // The coordinates are checked before the index is used. The index alone would not
                // do: with w = 96, the left neighbour of (0, 1) has index 95, which is the last
                // pixel of the row above.
                if (nx >= 0 && ny >= 0 && nx < w && ny < h &&
                    mark[static_cast<std::size_t>(next)] == 1) {
                    // Marked when pushed, not when popped, so that a pixel reached from two sides
                    // enters the stack once.
                    mark[static_cast<std::size_t>(next)] = 2;
                    stack.push_back(next);
                }
            }
        }
    }
    return pips;
}

}  // namespace

TEST(DiceFace, each_value_up_to_seven_shows_as_many_pips_as_its_value) {
    for (int value = 1; value <= 7; ++value) {
        // Two sizes, because pips that run together when drawn small would lower the count at 96
        // while 256 still passed.
        for (const int pixels : {96, 256}) {
            SCOPED_TRACE("value " + std::to_string(value) + " at " + std::to_string(pixels));
            EXPECT_EQ(countPips(game::art::drawDiceFace(value, pixels)), value);
        }
    }
}

TEST(DiceFace, every_value_has_a_body_colour_of_its_own) {
    std::vector<engine::Color> bodies;
    for (int value = 1; value <= game::art::kDiceFaceCount; ++value) {
        bodies.push_back(bodyColour(game::art::drawDiceFace(value, 128)));
    }
    for (std::size_t a = 0; a < bodies.size(); ++a) {
        // Starting at a + 1 compares each pair once and never a colour with itself.
        for (std::size_t b = a + 1; b < bodies.size(); ++b) {
            EXPECT_GT(distance(bodies[a], bodies[b]), 0.2f) << "values " << a + 1 << ", " << b + 1;
        }
    }
}

namespace {

// The pixels of a sprite's rectangle of its atlas page.
engine::Image spritePixels(const engine::NullRenderBackend& backend, const engine::Sprite& sprite) {
    // The rectangle is held as fractions of the page: x and y are the first corner, z and w the
    // opposite one. On a page 1024 wide, 0.25 gives column 256. Rounding to nearest keeps a
    // product that lands just under a whole number from losing a pixel.
    const auto& page = backend.textures.at(sprite.texture);
    const int x0 = static_cast<int>(std::lround(sprite.uv.x * static_cast<float>(page.width)));
    const int y0 = static_cast<int>(std::lround(sprite.uv.y * static_cast<float>(page.height)));
    const int x1 = static_cast<int>(std::lround(sprite.uv.z * static_cast<float>(page.width)));
    const int y1 = static_cast<int>(std::lround(sprite.uv.w * static_cast<float>(page.height)));
    engine::Image image;
    image.width = x1 - x0;
    image.height = y1 - y0;
    for (int y = y0; y < y1; ++y) {
        // Copies one row at a time, since the rows of the sprite are apart in the page. With a
        // page 1024 wide, x0 = 10 and y = 2, the row starts at byte (2048 + 10) * 4 = 8232.
        const auto row =
            page.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * page.width + x0) * 4;
        image.rgba.insert(image.rgba.end(), row, row + image.width * 4);
    }
    return image;
}

int opaqueCount(const engine::Image& image) {
    int count = 0;
    // Alpha is the last of the four bytes of a pixel, so the walk starts at 3. Only the full value
    // 255 counts; a rectangle laid out but not painted gives 0.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        count += image.rgba[i] == 255;
    }
    return count;
}

}  // namespace

TEST(Art, each_die_sprite_shows_the_face_of_its_value) {
    engine::NullRenderBackend backend;
    const game::art::Art art(backend);
    for (int value = 1; value <= game::art::kDiceFaceCount; ++value) {
        SCOPED_TRACE("value " + std::to_string(value));
        const engine::SpriteRef& sprite = art.diceFaces[static_cast<std::size_t>(value - 1)];
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->size, glm::vec2(0.8f, 0.8f));
        const engine::Image pixels = spritePixels(backend, *sprite);
        // Drawn again at the width the sprite really has in the atlas, so the test does not depend
        // on the scale the pictures were painted at.
        const Canvas face = game::art::drawDiceFace(value, pixels.width);
        // Must hold before the loop, which uses one index for both pictures.
        ASSERT_EQ(pixels.rgba.size(), face.image().rgba.size());
        int differentAlpha = 0;
        for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) {
            differentAlpha += pixels.rgba[i] != face.image().rgba[i];
        }
        EXPECT_EQ(differentAlpha, 0);
    }
}

TEST(Art, sprites_are_painted_at_about_the_pixels_they_are_drawn_at) {
    // The expected scales are written out instead of taken from the code under test. For 720 x 720
    // the two part ways: the world follows the width, 720 / 1080 = 0.6667, and the interface the
    // height, 720 / 1920 = 0.375.
    struct Case {
        glm::ivec2 screen;
        float scale;  // of the world, from 216 pixels a unit
        float ui;     // of the interface's reference pixels
    };
    // The wide 1920 x 1080 shows the wide arrangement: 10.9 units and 2180 reference pixels
    // across its width.
    for (const Case& c : {Case{{1080, 1920}, 1.0f, 1.0f}, Case{{540, 960}, 0.5f, 0.5f},
                          Case{{1920, 1080}, 1920.0f / 10.9f / 216, 1920.0f / 2180},
                          Case{{720, 720}, 0.6667f, 0.375f}}) {
        SCOPED_TRACE(std::to_string(c.screen.x) + " x " + std::to_string(c.screen.y));
        engine::NullRenderBackend backend;
        const game::art::Art art(backend, c.screen);
        // World sprites: 216 pixels a unit at the reference (the board fitted to the width).
        EXPECT_NEAR(spritePixels(backend, *art.boardFrame).width, 4.5f * 216 * c.scale, 1.0f);
        // A die 0.8 units wide takes 172.8 pixels at scale 1 and 86.4 at 0.5. Atlas rectangles are
        // whole pixels, hence the tolerance of 1.
        EXPECT_NEAR(spritePixels(backend, *art.diceFaces[0]).width, 0.8f * 216 * c.scale, 1.0f);
        EXPECT_NEAR(spritePixels(backend, *art.spawnSpot).height, 1.4f * 216 * c.scale, 1.0f);
        // Interface sprites: at the canvas's scale of their reference pixels.
        const float ui = c.ui;
        // At the 720 x 720 screen's 0.375 the 96-pixel icon is painted 36 pixels wide.
        EXPECT_NEAR(spritePixels(backend, *art.pauseIcon).width, 96 * ui, 1.0f);
        EXPECT_NEAR(spritePixels(backend, *art.button).width, 420 * ui, 1.0f);
        EXPECT_NEAR(spritePixels(backend, *art.topBar).height, 170 * ui, 1.0f);
        // The cards are nine-sliced from a 256-pixel picture with edges 112 wide.
        EXPECT_NEAR(spritePixels(backend, *art.card).width, 256 * ui, 1.0f);
        // The size the card is drawn at is independent of the picture it is made from. Of the 256
        // pixels, 2 * 112 belong to the fixed edges, which leaves 32 in the middle to stretch.
        EXPECT_EQ(art.tallCard->size, glm::vec2(860, 1120));
        EXPECT_EQ(art.tallCard->picture, glm::vec2(256, 256));
        EXPECT_EQ(art.tallCard->border, glm::vec4(112));
    }
}

TEST(Art, the_board_and_the_display_share_one_texture_and_the_window_size_needs_no_other) {
    for (const glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        engine::NullRenderBackend backend;
        const game::art::Art art(backend, screen);
        // Sprites on one texture can be drawn one after another without a texture change, so a
        // picture that moved to another page would split the drawing.
        const engine::TextureId shared = art.boardFrame->texture;
        for (const engine::SpriteRef& sprite :
             {art.background, art.boardShadow[0], art.boardShadow[3], art.tile, art.diceFaces[3],
              art.rotateIndicator, art.spawnSpot, art.particle, art.topBar, art.toolButton,
              art.roundButton, art.coinIcon, art.pauseIcon, art.badge, art.dimmer}) {
            EXPECT_EQ(sprite->texture, shared) << sprite->name;
        }
        // The backend holds as many textures as the art lists, so none is left over from the
        // layout.
        EXPECT_EQ(backend.textures.size(), art.textures().size());
        for (const auto& [id, page] : backend.textures) {
            EXPECT_LE(page.width, 2048);
            EXPECT_LE(page.height, 2048);
        }
        // At the small size everything fits on a single page; the larger screen may need more, as
        // long as the sprites above stay together.
        if (screen.x == 540) {
            EXPECT_EQ(art.textures().size(), 1u);
        }
    }
}

TEST(Art, a_new_screen_size_repaints_into_the_same_sprites_and_frees_the_old_textures) {
    engine::NullRenderBackend backend;
    game::art::Art art(backend, {1080, 1920});
    // Handles taken before the resize stand for those that scene objects hold: they must stay the
    // art's own and show the new picture without being fetched again.
    const engine::SpriteRef frame = art.boardFrame, icon = art.gearIcon;
    // Covers the button from a quarter to three quarters of its width. Taken before the resize, to
    // show that a slice follows its sprite to the new texture.
    const engine::SpriteRef slice = art.slice(art.button, 0.25f, 0.75f, {210, 140});
    const std::vector<engine::TextureId> before = art.textures();
    // Kept as a number, because the repaint changes the sprite itself.
    const int frameWidth = spritePixels(backend, *frame).width;

    art.setScreenSize(1080, 1920);
    EXPECT_EQ(art.textures(), before) << "the same size paints nothing again";

    art.setScreenSize(540, 960);
    EXPECT_EQ(art.boardFrame, frame);
    EXPECT_EQ(art.gearIcon, icon);
    // Both sides are needed: the backend has let go of the old texture, and the sprite no longer
    // points to it.
    for (const engine::TextureId old : before) {
        EXPECT_EQ(backend.textures.count(old), 0u) << "texture " << old;
        EXPECT_NE(frame->texture, old);
    }
    EXPECT_EQ(backend.textures.size(), art.textures().size());
    EXPECT_NEAR(spritePixels(backend, *frame).width, frameWidth / 2.0f, 1.0f);
    // The size in units stays as it was although the pixels halved, so what was placed with it
    // keeps its measure.
    EXPECT_EQ(frame->size, glm::vec2(1, 1));
    EXPECT_GT(opaqueCount(spritePixels(backend, *icon)), 0) << "painted again";
    EXPECT_EQ(slice->texture, art.button->texture);
    // A slice's edges are fractions of the button's own rectangle. If the button ran from 0.2 to
    // 0.6, the slice would begin at 0.2 + 0.25 * 0.4 = 0.3. Its vertical edges are those of the
    // button.
    EXPECT_FLOAT_EQ(slice->uv.x, art.button->uv.x + 0.25f * (art.button->uv.z - art.button->uv.x));
    EXPECT_FLOAT_EQ(slice->uv.w, art.button->uv.w);
}

TEST(Art, the_opaque_part_of_a_sprite_is_fully_opaque_and_large_where_the_picture_is) {
    engine::NullRenderBackend backend;
    const game::art::Art art(backend, {540, 960});
    for (const engine::SpriteRef& sprite :
         {art.background, art.boardFrame, art.card, art.storeCard, art.button, art.listButton,
          art.roundButton, art.topBar, art.diceFaces[0], art.diceFaces[6]}) {
        SCOPED_TRACE(sprite->name);
        const glm::vec4 part = sprite->opaque;
        // An empty part would make the pixel check below pass without looking at anything.
        ASSERT_GT(part.z, part.x);
        ASSERT_GT(part.w, part.y);
        EXPECT_GE((part.z - part.x) * (part.w - part.y), 0.25f);
        const engine::Image pixels = spritePixels(backend, *sprite);
        // Rows of the part, from the top.
        const int x0 = static_cast<int>(std::lround(part.x * pixels.width));
        const int x1 = static_cast<int>(std::lround(part.z * pixels.width));
        // The part is measured from the bottom, pixel rows from the top, so the edges swap. In a
        // picture 100 high, a part from 0.1 to 0.8 covers rows 20 to 89.
        const int y0 = static_cast<int>(std::lround((1 - part.w) * pixels.height));
        const int y1 = static_cast<int>(std::lround((1 - part.y) * pixels.height));
        int translucent = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                translucent +=
                    pixels.rgba[static_cast<std::size_t>(y * pixels.width + x) * 4 + 3] != 255;
            }
        }
        EXPECT_EQ(translucent, 0);
    }
    // Pictures without a solid rectangle must report an empty one, with the right edge not beyond
    // the left.
    for (const engine::SpriteRef& sprite : {art.particle, art.ring, art.rotateIndicator}) {
        EXPECT_LE(sprite->opaque.z, sprite->opaque.x) << sprite->name << " has no opaque part";
    }
}

TEST(Art, the_board_shadow_leaves_out_the_middle_that_the_board_hides) {
    engine::NullRenderBackend backend;
    const game::art::Art art(backend);
    // The shadow is drawn 1.1 times the board around its centre; the board spans +-0.4545.
    float area = 0;
    for (const engine::SpriteRef& strip : art.boardShadow) {
        SCOPED_TRACE(strip->name);
        // The pivot is given in fractions of the strip and may lie outside it. A strip 1 wide and
        // 0.1 high with pivot (0.5, 5) has its low corner at (-0.5, -0.5) and its high one at
        // (0.5, -0.4).
        const glm::vec2 low = -strip->pivot * strip->size, high = low + strip->size;
        area += strip->size.x * strip->size.y;
        EXPECT_GE(low.x, -0.5f - 1e-5f);
        EXPECT_LE(high.x, 0.5f + 1e-5f);
        // Lying wholly beyond one side of the middle square is enough. The limit of 0.35 is within
        // the board's 0.4545, so strips may reach a little under its edge and leave no gap there.
        const bool outsideMiddle =
            high.x <= -0.35f || low.x >= 0.35f || high.y <= -0.35f || low.y >= 0.35f;
        EXPECT_TRUE(outsideMiddle);
    }
    // The strips should add up to about 1 - 0.6561 = 0.344. A sum well above that would mean
    // overlapping strips, which darken a translucent shadow twice.
    EXPECT_NEAR(area, 1.0f - 0.81f * 0.81f, 0.05f) << "a ring around the board, no more";
}

TEST(Art, laid_out_unpainted_the_start_up_pictures_come_first_and_the_rest_on_demand) {
    engine::NullRenderBackend backend;
    // With false, the sprites get their places in the atlas but no pixels yet, which is why the
    // face below counts no opaque pixel.
    game::art::Art art(backend, {540, 960}, false);
    EXPECT_EQ(opaqueCount(spritePixels(backend, *art.diceFaces[2])), 0);
    const int startup = art.unpainted(game::art::Art::Set::startup);
    const int all = art.unpainted();
    ASSERT_GT(startup, 0);
    ASSERT_GT(all, startup);

    // Painting without naming a set must lower the start-up count at every step; a picture from
    // the rest painted too early would leave it unchanged.
    for (int painted = 1; painted <= startup; ++painted) {
        ASSERT_TRUE(art.paintNext());
        EXPECT_EQ(art.unpainted(game::art::Art::Set::startup), startup - painted)
            << "the start-up screens' pictures are painted first";
    }
    // False here means that this set is finished, though the card is still unpainted.
    EXPECT_FALSE(art.paintNext(game::art::Art::Set::startup));
    EXPECT_GT(opaqueCount(spritePixels(backend, *art.diceFaces[2])), 0);
    EXPECT_GT(opaqueCount(spritePixels(backend, *art.topBar)), 0);
    EXPECT_EQ(opaqueCount(spritePixels(backend, *art.card)), 0);
    EXPECT_FALSE(art.paintedAll());
    art.paintRest();
    EXPECT_GT(opaqueCount(spritePixels(backend, *art.card)), 0);
    EXPECT_TRUE(art.paintedAll());
    EXPECT_FALSE(art.paintNext());
}

TEST(
    Art,
    the_game_paints_the_rest_a_picture_a_frame_after_the_splash_is_shown_and_repaints_on_a_resize) {
    engine::Engine engine;
    engine.setScreenSize(540, 960);
    game::GameSetup setup(engine);
    setup.boot(game::GameSetup::StartAt::Splash);
    const game::art::Art& art = setup.art();
    // Boot itself has painted what the splash needs, so the first frame has it ready.
    EXPECT_EQ(art.unpainted(game::art::Art::Set::startup), 0);
    const int rest = art.unpainted();
    ASSERT_GT(rest, 1);
    engine.frame(engine::kHeadlessFrameTime);
    EXPECT_EQ(art.unpainted(), rest) << "the first frame shows the splash alone";
    // The count has to fall by exactly one in each frame, which spreads the painting instead of
    // holding up a single frame.
    for (int frame = 1; frame <= rest; ++frame) {
        engine.frame(engine::kHeadlessFrameTime);
        EXPECT_EQ(art.unpainted(), rest - frame);
    }
    EXPECT_TRUE(art.paintedAll());

    const engine::SpriteRef frame = art.boardFrame;
    const engine::TextureId before = frame->texture;
    // The new size is followed by a frame before anything is checked, and the sprite is then found
    // on another texture under the same handle.
    engine.setScreenSize(1080, 1920);
    engine.frame(engine::kHeadlessFrameTime);
    EXPECT_EQ(art.boardFrame, frame);
    EXPECT_NE(frame->texture, before);
    EXPECT_EQ(art.drawScale(), game::art::DrawScale::forScreen(1080, 1920));
}

// A host that starts in pieces paints ahead of boot: the splash's pictures, or every picture for a
// start straight in the game, whose first frame then paints nothing more.
TEST(Art, painting_ahead_of_the_boot_covers_what_the_first_screen_shows) {
    for (const auto at : {game::GameSetup::StartAt::Splash, game::GameSetup::StartAt::Game}) {
        engine::Engine engine;
        engine.setScreenSize(540, 960);
        game::GameSetup setup(engine);
        const game::art::Art& art = setup.art();
        const bool splash = at == game::GameSetup::StartAt::Splash;
        // Read before any painting, since the count falls with each picture. A start in the game
        // needs all of them, a start at the splash only its own set.
        const int needed =
            art.unpainted(splash ? game::art::Art::Set::startup : game::art::Art::Set::all);
        EXPECT_EQ(setup.paintedAhead(at), 0.0f);
        int steps = 0;
        // Each true stands for one picture painted; the last call, which returns false, paints
        // nothing and is not counted.
        while (setup.paintAhead(at)) {
            ++steps;
            EXPECT_GT(setup.paintedAhead(at), 0.0f);
        }
        EXPECT_EQ(steps, needed);
        EXPECT_EQ(setup.paintedAhead(at), 1.0f);
        EXPECT_EQ(art.paintedAll(), !splash);
        setup.boot(at);
        // The frame after boot must change nothing: the splash still has the rest to paint, and
        // the game had nothing left.
        engine.frame(engine::kHeadlessFrameTime);
        EXPECT_EQ(art.paintedAll(), !splash);
    }
}

// Pictures are painted as large as they are shown: a phone held sideways draws the display at
// the wide arrangement's scale, as the canvas lays it out, not at the portrait one's.
TEST(Art, a_wide_screen_paints_at_the_scale_of_the_wide_arrangement) {
    struct Case {
        int width, height;
        game::art::DrawScale expected;
    };
    // On both wide screens here the height sets the limit. For 844 x 390 the interface gets 390 /
    // 1080 = 0.361 and the world 0.361 * 200 / 216 = 0.334; fitting 10.9 units into the width
    // would allow 0.358.
    for (const Case& c : {Case{540, 960, {0.5f, 0.5f}}, Case{1080, 1920, {1.0f, 1.0f}},
                          Case{844, 390, {390.0f / 1080 * 200 / 216, 390.0f / 1080}},
                          Case{1600, 600, {600.0f / 1080 * 200 / 216, 600.0f / 1080}}}) {
        const game::art::DrawScale scale = game::art::DrawScale::forScreen(c.width, c.height);
        EXPECT_NEAR(scale.world, c.expected.world, 1e-4f) << c.width << " x " << c.height;
        EXPECT_NEAR(scale.interface, c.expected.interface, 1e-4f) << c.width << " x " << c.height;
    }
}

TEST(ArtCanvas, a_shape_gives_its_colour_to_the_bare_pixels_just_outside_and_leaves_them_clear) {
    Canvas canvas(16, 16);
    canvas.circle(8, 8, 4, engine::Color::rgb(40, 200, 90));
    // The circle reaches from x = 4 to 12, so pixel 3 is the first one outside. It stays clear but
    // takes the green, because smooth scaling mixes neighbouring colours and a black one would
    // leave a dark rim. The corner is too far away to be coloured.
    const engine::Color beside = canvas.pixel(3, 8), corner = canvas.pixel(0, 0);
    EXPECT_EQ(beside.a, 0.0f);
    EXPECT_EQ(beside.g, 200.0f / 255.0f);
    EXPECT_EQ(corner.g, 0.0f);
}

TEST(ArtCanvas, a_polygon_covers_its_inside_whichever_way_its_points_turn) {
    // A square with a notch cut in from the high-y side to its centre, so that filling the
    // outline's hull would be caught at (8, 12).
    const std::vector<glm::vec2> clockwise = {{2, 2}, {14, 2}, {14, 14}, {8, 8}, {2, 14}};
    std::vector<glm::vec2> counterClockwise(clockwise.rbegin(), clockwise.rend());
    for (const auto& points : {clockwise, counterClockwise}) {
        Canvas canvas(16, 16);
        canvas.polygon(points, engine::Color{1, 1, 1, 1});
        EXPECT_EQ(canvas.pixel(8, 4).a, 1.0f);             // inside
        EXPECT_EQ(canvas.pixel(8, 12).a, 0.0f);            // in the notch
        EXPECT_EQ(canvas.pixel(0, 15).a, 0.0f);            // outside
        EXPECT_NEAR(canvas.pixel(10, 10).a, 0.5f, 0.01f);  // its centre on the notch's edge
    }
}

TEST(SoundEffects, every_effect_is_short_soft_and_starts_and_ends_in_silence) {
    const auto clips = game::art::soundEffectsOnDemand();
    for (std::size_t i = 0; i < clips.size(); ++i) {
        SCOPED_TRACE("effect " + std::to_string(i));
        ASSERT_TRUE(clips[i]);
        const std::vector<std::int16_t>& samples = clips[i]->ready();
        ASSERT_FALSE(samples.empty());
        EXPECT_LT(clips[i]->length(), 1.5);
        // Widened to int first, as -32768 has no positive counterpart in 16 bits.
        auto loud = [](std::int16_t sample) { return std::abs(static_cast<int>(sample)); };
        // The projection only ranks the samples; the result is the sample itself, sign included,
        // so loud is applied again below.
        const auto peak = std::ranges::max(samples, {}, loud);
        EXPECT_LE(loud(peak), 0.6 * 32767);
        EXPECT_GT(loud(peak), 0.1 * 32767);
        // A clip has to be at least this long, or the start of the loop below would wrap around.
        // At 22050 samples a second it is 22 samples.
        const std::size_t millisecond = static_cast<std::size_t>(clips[i]->sampleRate / 1000);
        // Two hundredths of full scale is about 655; a larger jump from or to silence is heard as
        // a click.
        EXPECT_LE(loud(samples.front()), 0.02 * 32767);
        for (std::size_t k = samples.size() - millisecond; k < samples.size(); ++k) {
            ASSERT_LE(loud(samples[k]), 0.02 * 32767) << "sample " << k;
        }
    }
}

TEST(SoundEffects, are_made_on_first_use_the_same_on_every_run_and_follow_the_sample_rate) {
    const auto first = game::art::soundEffectsOnDemand();
    const auto again = game::art::soundEffectsOnDemand();
    const auto low = game::art::soundEffectsOnDemand(22050);
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE("effect " + std::to_string(i));
        // This and the length have to be read before ready(), which makes the samples and would
        // hide whether they were made too early.
        EXPECT_FALSE(first[i]->made());
        const double length = first[i]->length();
        EXPECT_GT(length, 0.0);
        EXPECT_EQ(first[i]->ready(), again[i]->ready());
        EXPECT_TRUE(first[i]->made());
        EXPECT_EQ(first[i]->length(), length);  // known before it was made
        EXPECT_EQ(first[i]->ready(),
                  game::art::synthesizeSoundEffect(static_cast<game::art::SoundEffect>(i)));
        EXPECT_EQ(low[i]->sampleRate, 22050);
        EXPECT_NEAR(low[i]->length(), first[i]->length(), 0.001);
    }
}

// The effects as they ship, by a hash of their samples: a change to the synthesis shows here.
TEST(SoundEffects, keep_the_samples_they_ship_with) {
    struct Case {
        game::art::SoundEffect effect;
        std::size_t samples;
        unsigned long long hash;  // FNV-1a over the 16-bit samples
    };
    const Case cases[] = {
        {game::art::kSoundClick, 1764, 0xe80631ac2a81a2ab},
        {game::art::kSoundRotate, 7056, 0x5fb8bab37ec320bf},
        {game::art::kSoundHammer, 13230, 0x74e7bd57d674c649},
        {game::art::kSoundTopValue, 30870, 0xed0558862e59ec21},
        {game::art::kSoundGameOver, 52920, 0xc29513b7489feac1},
        {game::art::kSoundDrop, 3969, 0xf98b8c30eadbf515},
        {game::art::kSoundRefuse, 11466, 0xf2e8bdf8b4d3ad31},
        {game::art::kSoundPurchase, 26460, 0x380778c2da407d0b},
        {game::art::kSoundBomb, 44100, 0x210fa98bbc98858e},
        {game::art::kSoundMerge, 19845, 0x1af569964864ae6c},
    };
    for (const Case& c : cases) {
        const std::vector<std::int16_t> samples = game::art::synthesizeSoundEffect(c.effect);
        unsigned long long hash = 1469598103934665603ull;
        for (const std::int16_t sample : samples) {
            // The cast keeps a negative sample to 16 bits: -1 enters as 0xffff, where plain
            // widening would flip all the upper bits of the hash as well.
            hash ^= static_cast<std::uint16_t>(sample);
            hash *= 1099511628211ull;
        }
        EXPECT_EQ(samples.size(), c.samples) << "effect " << c.effect;
        EXPECT_EQ(hash, c.hash) << "effect " << c.effect;
    }
}

TEST(PromotionalPicture, its_board_is_one_play_could_leave_at_rest) {
    rules::Board board;
    // All dice are placed before any group is measured, because a group depends on neighbours that
    // may come later in the list.
    for (const game::art::PlacedDie& die : game::art::kPromotionalDice) {
        board.set({die.column, die.row}, die.value);
    }
    for (const game::art::PlacedDie& die : game::art::kPromotionalDice) {
        EXPECT_LT(rules::matchingGroup(board, {die.column, die.row}).size, rules::kMergeSize)
            << "the dice joined to (" << die.column << ", " << die.row << ") would have merged";
        EXPECT_GE(die.value, 1);
        EXPECT_LE(die.value, 7);
    }
}
