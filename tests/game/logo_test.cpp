// One logo for the start-up screens, the logo movies and the shared picture: the committed movie
// of each look is the game's own pictures of it in that look's palette, starting and ending on
// the logo at rest, and every picture shows the game's die faces (the 2 and 3 with their pips
// rising to the right).

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include <engine/platform/MovieDecoder.hpp>
#include <game/art/Canvas.hpp>
#include <game/art/DiceArt.hpp>
#include <game/art/LogoArt.hpp>
#include <game/art/LogoMovie.hpp>
#include <game/art/Palette.hpp>
#include <game/art/ShareArt.hpp>
#include <game/board/TilePosition.hpp>

namespace {

using game::art::Canvas;
namespace art = game::art;

constexpr engine::ColorScheme kSchemes[] = {engine::ColorScheme::light, engine::ColorScheme::dark};

std::filesystem::path moviePath(engine::ColorScheme scheme) {
    return std::filesystem::path(QUONTERRA_ASSETS_DIR) / "media" / art::logoMovieFile(scheme);
}

// The palette of a look in use while it lives; the light one after.
struct LookInUse {
    explicit LookInUse(engine::ColorScheme scheme) { art::Palette::use(scheme); }
    ~LookInUse() { art::Palette::use(engine::ColorScheme::light); }
    LookInUse(const LookInUse&) = delete;
    LookInUse& operator=(const LookInUse&) = delete;
};

const char* lookName(engine::ColorScheme scheme) {
    return scheme == engine::ColorScheme::dark ? "dark" : "light";
}

// The mean difference of the colour channels of a movie picture from a drawn picture, in levels.
double meanDifference(const engine::MovieDecoder& movie, const Canvas& drawn) {
    const auto picture = movie.picture();
    const auto& expected = drawn.image().rgba;
    double sum = 0;
    for (std::size_t i = 0; i < expected.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            sum += std::abs(static_cast<int>(picture[i + c]) - static_cast<int>(expected[i + c]));
        }
    }
    return sum / static_cast<double>(expected.size() / 4 * 3);
}

// Which of the four corner pips a face of value 2 or 3 shows, its picture `size` pixels across
// centred at `at` on `image`: top-left, top-right, bottom-left, bottom-right ('o' shown).
std::string cornerPips(const engine::Image& image, glm::vec2 at, float size) {
    // A face's pips stand 62 of its 256 pixels from its centre, which is 7 above the picture's.
    const float d = size * 62.0f / 256.0f;
    const glm::vec2 centre = at - glm::vec2(0, size * 7.0f / 256.0f);
    std::string shown;
    for (const glm::vec2 corner :
         {glm::vec2(-d, -d), glm::vec2(d, -d), glm::vec2(-d, d), glm::vec2(d, d)}) {
        const glm::vec2 p = glm::round(centre + corner);
        const std::uint8_t* rgba = &image.rgba[(static_cast<std::size_t>(p.y) * image.width +
                                                static_cast<std::size_t>(p.x)) *
                                               4];
        shown += rgba[0] > 230 && rgba[1] > 230 && rgba[2] > 230 ? 'o' : '.';
    }
    return shown;
}

}  // namespace

TEST(LogoMovie, the_committed_movie_of_each_look_is_the_games_pictures_of_the_logo_in_it) {
    for (const engine::ColorScheme scheme : kSchemes) {
        SCOPED_TRACE(lookName(scheme));
        const LookInUse look(scheme);
        engine::MovieOpenResult opened = engine::openMovie(moviePath(scheme));
        ASSERT_TRUE(opened.ok()) << opened.error;
        engine::MovieDecoder& movie = *opened.decoder;
        EXPECT_EQ(movie.width(), art::kLogoMovieWidth);
        EXPECT_EQ(movie.height(), art::kLogoMovieHeight);
        EXPECT_DOUBLE_EQ(movie.frameRate(), art::kLogoMovieRate);
        EXPECT_NEAR(movie.duration(),
                    static_cast<double>(art::kLogoMoviePictures) / art::kLogoMovieRate, 1e-3);
        // A stale movie (the art changed, the movie was not made again by
        // scripts/make-logo-movie), or one of the other look, differs by far more than the
        // encoding's few levels.
        for (const int index : {0, 14, 24, 34, art::kLogoMoviePictures - 1}) {
            SCOPED_TRACE("picture " + std::to_string(index));
            ASSERT_TRUE(
                movie.advanceTo(static_cast<double>(index) / art::kLogoMovieRate).error.empty());
            ASSERT_EQ(movie.pictureIndex(), index);
            EXPECT_LT(meanDifference(movie, art::drawLogoMoviePicture(index)), 2.5);
        }
    }
}

TEST(LogoMovie, starts_as_the_splash_leaves_the_logo_and_ends_as_the_loading_screen_shows_it) {
    for (const engine::ColorScheme scheme : kSchemes) {
        const LookInUse look(scheme);
        EXPECT_EQ(art::drawLogoMoviePicture(0).image().rgba,
                  art::drawLogoMoviePicture(art::kLogoMoviePictures - 1).image().rgba)
            << lookName(scheme);
    }
    const Canvas first = art::drawLogoMoviePicture(0);
    // At rest: the logo as the start-up screens lay it out.
    for (const float seconds : {0.0f, static_cast<float>(art::kLogoMoviePictures - 1) /
                                          static_cast<float>(art::kLogoMovieRate)}) {
        const art::LogoPose pose = art::logoMoviePose(seconds);
        EXPECT_EQ(pose.wordmarkSize, 1.0f) << seconds;
        for (const art::LogoDiePose& die : pose.dice) {
            EXPECT_EQ(die.offset, glm::vec2(0.0f)) << seconds;
            EXPECT_EQ(die.degrees, 0.0f) << seconds;
            EXPECT_EQ(die.stretch, glm::vec2(1.0f)) << seconds;
        }
    }
    // In between, the dice move.
    EXPECT_NE(art::drawLogoMoviePicture(20).image().rgba, first.image().rgba);
    for (const float beat : art::logoMovieBeats()) {
        EXPECT_GT(beat, 0.0f);
        EXPECT_LT(beat, 1.5f);
    }
}

TEST(LogoMovie, ends_on_the_start_up_screens_background_of_its_look_at_its_edges) {
    for (const engine::ColorScheme scheme : kSchemes) {
        SCOPED_TRACE(lookName(scheme));
        const LookInUse look(scheme);
        const Canvas last = art::drawLogoMoviePicture(art::kLogoMoviePictures - 1);
        // Between the look's background gradient's ends, near its colour, and without a white
        // edge.
        for (const int y : {0, art::kLogoMovieHeight / 2, art::kLogoMovieHeight - 1}) {
            for (const int x : {0, art::kLogoMovieWidth - 1}) {
                const engine::Color c = last.pixel(x, y);
                SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
                EXPECT_LE(c.b, art::Palette::backgroundTop.b);
                EXPECT_GE(c.b, art::Palette::backgroundBottom.b);
                EXPECT_NEAR(c.r, art::Palette::background.r, 6.0f / 255.0f);
                EXPECT_NEAR(c.g, art::Palette::background.g, 12.0f / 255.0f);
            }
        }
    }
}

TEST(Logo, every_picture_of_it_shows_the_games_die_faces) {
    const engine::Image face2 = art::drawDiceFace(2, 256).image();
    const engine::Image face3 = art::drawDiceFace(3, 256).image();
    const engine::Image movieEnd = art::drawLogoMoviePicture(art::kLogoMoviePictures - 1).image();
    // The last picture of the movie of a look.
    const auto lastPicture = [](engine::ColorScheme scheme) {
        engine::Image decoded;
        engine::MovieOpenResult opened = engine::openMovie(moviePath(scheme));
        EXPECT_TRUE(opened.ok()) << opened.error;
        if (opened.ok()) {
            opened.decoder->advanceTo(static_cast<double>(art::kLogoMoviePictures - 1) /
                                      art::kLogoMovieRate);
            decoded.width = opened.decoder->width();
            decoded.height = opened.decoder->height();
            decoded.rgba.assign(opened.decoder->picture().begin(), opened.decoder->picture().end());
        }
        return decoded;
    };
    const engine::Image decoded = lastPicture(engine::ColorScheme::light);
    const engine::Image decodedDark = lastPicture(engine::ColorScheme::dark);
    ASSERT_FALSE(decoded.rgba.empty() || decodedDark.rgba.empty());
    const engine::Image share = art::drawPromotionalPicture().image();

    // Where a die of the logo is on the movie's pictures, and one of the shared picture's board.
    const auto logoDie = [](int value) {
        const glm::vec2 place = art::logoDieCentre(value - 1);
        return glm::vec2(art::kLogoMovieWidth / 2.0f + place.x,
                         art::kLogoMovieHeight / 2.0f - art::kLogoAboveMiddle - place.y);
    };
    constexpr float cell = art::kPromotionalBoardSize / game::kBoardSize;
    const auto boardDie = [](int value) {
        for (const art::PlacedDie& die : art::kPromotionalDice) {
            if (die.value == value) {
                return glm::vec2(
                    (art::kPromotionalPictureSize - art::kPromotionalBoardSize) / 2 +
                        cell * (static_cast<float>(die.column) + 0.5f),
                    art::kPromotionalBoardTop + cell * (static_cast<float>(die.row) + 0.5f));
            }
        }
        return glm::vec2(-1);
    };
    const struct {
        const char* picture;
        const engine::Image& image;
        glm::vec2 at;
        float size;
    } cases[] = {
        {"the game's 2", face2, {128, 128}, 256},
        {"the game's 3", face3, {128, 128}, 256},
        {"the logo's 2", movieEnd, logoDie(2), art::kLogoDieSize},
        {"the logo's 3", movieEnd, logoDie(3), art::kLogoDieSize},
        {"the movie's 2", decoded, logoDie(2), art::kLogoDieSize},
        {"the movie's 3", decoded, logoDie(3), art::kLogoDieSize},
        {"the dark movie's 2", decodedDark, logoDie(2), art::kLogoDieSize},
        {"the dark movie's 3", decodedDark, logoDie(3), art::kLogoDieSize},
        {"the shared picture's 2", share, boardDie(2), cell * art::kPromotionalDieFill},
        {"the shared picture's 3", share, boardDie(3), cell * art::kPromotionalDieFill},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cornerPips(c.image, c.at, c.size), ".oo.") << c.picture;
    }
}

// The page shows the logo's box as a picture before the program runs: all of the logo, in each
// look, lies inside it, and it is not much larger than the logo.
TEST(Logo, its_box_holds_all_of_it_with_little_to_spare) {
    for (const engine::ColorScheme scheme : kSchemes) {
        SCOPED_TRACE(lookName(scheme));
        LookInUse look(scheme);
        constexpr float kMargin = 100;
        const glm::vec2 box = art::kLogoBox;
        Canvas drawn(box + 2.0f * kMargin, 1.0f);
        art::drawLogo(drawn, box / 2.0f + kMargin, 1.0f);
        const engine::Image& image = drawn.image();
        glm::ivec2 low(image.width, image.height), high(-1, -1);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 0) {
                    low = glm::min(low, glm::ivec2(x, y));
                    high = glm::max(high, glm::ivec2(x, y));
                }
            }
        }
        EXPECT_GE(low.x, kMargin);
        EXPECT_GE(low.y, kMargin);
        EXPECT_LT(high.x, kMargin + box.x);
        EXPECT_LT(high.y, kMargin + box.y);
        const glm::vec2 spare = box - glm::vec2(high - low + 1);
        EXPECT_LE(spare.x, 60);
        EXPECT_LE(spare.y, 60);
    }
}
