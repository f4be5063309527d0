// The movie decoder on the committed logo movie: its size, length and rate, pictures that come in
// order as time goes forward, colours converted right, and its sound track.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <engine/platform/MovieDecoder.hpp>
#include <engine/platform/ReadFile.hpp>

#include "support/MappedLibraries.hpp"

namespace {

// The folder comes from a macro set by the build, so the tests find the movie from any working
// directory.
const std::filesystem::path kLogo = std::filesystem::path(QUONTERRA_ASSETS_DIR) / "media/Logo.mp4";
constexpr double kFrame = 1.0 / 60.0;

// ASSERT can't be used in a function that returns a value, so a failure is only recorded here and
// may give a null decoder. Callers check for that before using it.
std::unique_ptr<engine::MovieDecoder> openLogo() {
    engine::MovieOpenResult opened = engine::openMovie(kLogo);
    EXPECT_TRUE(opened.ok()) << opened.error;
    return std::move(opened.decoder);
}

// The RGBA of the picture's pixel (x, y), y from the top.
std::array<int, 4> pixel(const engine::MovieDecoder& movie, int x, int y) {
    // Rows are packed without padding, four bytes to a pixel. At a width of 1080, pixel (540, 80)
    // starts at (80 * 1080 + 540) * 4 = 347760.
    const std::size_t at = (static_cast<std::size_t>(y) * movie.width() + x) * 4;
    const auto& rgba = movie.picture();
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

// Video compression and colour conversion both round, so each channel may be off by up to the
// tolerance.
bool near(const std::array<int, 4>& got, const std::array<int, 4>& want, int tolerance) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::abs(got[i] - want[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(MovieDecoder, reports_the_logo_movies_size_length_and_rate) {
    const auto movie = openLogo();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->width(), 1080);
    EXPECT_EQ(movie->height(), 1920);
    // The length may be off by one picture at most, a thirtieth of a second.
    EXPECT_NEAR(movie->duration(), 2.0, 1.0 / 30.0);
    EXPECT_DOUBLE_EQ(movie->frameRate(), 30.0);
    EXPECT_TRUE(movie->picture().empty());
    // Opening decodes no picture yet: the pixels are empty and the index is -1 until advanceTo()
    // is called.
    EXPECT_EQ(movie->pictureIndex(), -1);
}

// At 30 pictures a second each one covers two steps of a sixtieth, so the index may stay or go up
// by one, but not skip.
TEST(MovieDecoder, steps_of_a_sixtieth_of_a_second_reach_every_picture_once_and_in_order) {
    const auto movie = openLogo();
    ASSERT_TRUE(movie);
    long long shown = -1;
    int newPictures = 0;
    int step = 0;
    // The limit of 130 lies a little past the expected end at step 120, so a decoder that fails to
    // report the end still finishes the loop.
    for (; step <= 130; ++step) {
        // Multiplying anew each time keeps rounding errors from adding up over the steps.
        const double time = step * kFrame;
        const engine::MovieStep result = movie->advanceTo(time);
        ASSERT_TRUE(result.error.empty()) << result.error;
        const long long index = movie->pictureIndex();
        ASSERT_TRUE(index == shown || index == shown + 1) << "at " << time << " s";
        EXPECT_EQ(result.newPicture, index != shown);
        // A picture must not appear before its time; the small allowance is for rounding.
        EXPECT_LE(movie->pictureTime(), time + 1e-6);
        newPictures += result.newPicture ? 1 : 0;
        shown = index;
        if (result.ended) {
            break;
        }
    }
    // Two seconds at 30 pictures a second make 60, numbered 0 to 59.
    EXPECT_EQ(newPictures, 60);
    EXPECT_EQ(shown, 59);
    // Step 120 is 120 / 60 = 2.0 seconds, one picture length after the last picture began.
    EXPECT_EQ(step, 120) << "the last picture is shown until 2.0 s";
    EXPECT_EQ(movie->picture().size(), 1080u * 1920u * 4u);
}

TEST(MovieDecoder, a_late_time_skips_to_its_picture_and_an_earlier_one_keeps_it) {
    const auto movie = openLogo();
    ASSERT_TRUE(movie);
    EXPECT_TRUE(movie->advanceTo(1.0).newPicture);
    // 1.0 s * 30 pictures a second = 30, reached in a single call that passes over those before
    // it.
    EXPECT_EQ(movie->pictureIndex(), 30);
    // Time going backwards does not rewind: the current picture stays and is not reported as new.
    EXPECT_FALSE(movie->advanceTo(0.5).newPicture);
    EXPECT_EQ(movie->pictureIndex(), 30);
}

TEST(MovieDecoder, converts_pictures_to_rgba_with_the_colours_of_the_logo) {
    const auto movie = openLogo();
    ASSERT_TRUE(movie);
    // Needed before any pixel is read, as the picture is empty until then.
    movie->advanceTo(0.0);
    // The warm light background, opaque.
    EXPECT_TRUE(near(pixel(*movie, 540, 80), {247, 241, 230, 255}, 6));
    movie->advanceTo(1.5);
    // The green die at rest in the middle of the logo, beside its centre pip, and that white pip.
    EXPECT_TRUE(near(pixel(*movie, 515, 692), {80, 200, 110, 255}, 30));
    EXPECT_TRUE(near(pixel(*movie, 540, 692), {250, 250, 252, 255}, 12));
}

TEST(MovieDecoder, finds_a_sound_track_of_the_movies_length) {
    const auto movie = openLogo();
    ASSERT_TRUE(movie);
    const engine::AudioClipRef sound = movie->decodeAudio();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->name, "Logo.mp4");
    EXPECT_EQ(sound->sampleRate, 44100);
    EXPECT_NEAR(sound->length(), 2.0, 0.1);
    // Compares by size regardless of sign, since the strongest sample of a wave may be a negative
    // one.
    const auto loudest =
        std::max_element(sound->samples.begin(), sound->samples.end(),
                         [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(*loudest), 1000) << "the chime is heard";
}

TEST(MovieDecoder, ffmpegs_libraries_are_loaded_while_a_movie_is_open_and_unloaded_after) {
    {
        // Two movies share the libraries, so closing the first must not unload them under the
        // second.
        auto first = openLogo();
        auto second = openLogo();
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(testsupport::libraryMapped("libavformat.so"));
        first.reset();
        EXPECT_TRUE(testsupport::libraryMapped("libavformat.so")) << "the second movie still plays";
        // Goes on decoding after the first movie is closed, which would fail if the libraries had
        // been taken away.
        EXPECT_TRUE(second->advanceTo(0.5).newPicture);
        EXPECT_FALSE(second->decodeAudio() == nullptr);
    }
    // Both decoders ended with the block above, and the last one to go has to unload the
    // libraries.
    EXPECT_FALSE(testsupport::libraryMapped("libavformat.so"));
    EXPECT_FALSE(testsupport::libraryMapped("libavcodec.so"));

    // Opening once more shows that unloading left nothing behind that prevents a fresh load.
    const auto again = openLogo();  // loaded anew
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->advanceTo(0.0).newPicture);
}

TEST(MovieDecoder, a_file_that_is_not_a_movie_leaves_ffmpegs_libraries_unloaded) {
    const engine::MovieOpenResult opened =
        engine::openMovie(std::filesystem::path(QUONTERRA_ASSETS_DIR) / "settings.json");
    EXPECT_FALSE(opened.ok());
    EXPECT_NE(opened.error.find("is not a movie"), std::string::npos) << opened.error;
    // Checked while the failed result still exists, so a refused file must not keep the libraries
    // loaded through it.
    EXPECT_FALSE(testsupport::libraryMapped("libavformat.so"));
}
