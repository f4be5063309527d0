// The full-screen movie player: the fit on screen, frame-driven playback of every picture into
// one texture, the sound track, and movies that cannot play or break off, each ending the
// playback once with one log line.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/audio/null/NullAudioBackend.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/platform/MoviePlayer.hpp>
#include <engine/render/null/NullRenderBackend.hpp>

#include "support/LogCapture.hpp"
#include "support/MappedLibraries.hpp"
#include "support/TempFolder.hpp"

namespace {

const std::filesystem::path kLogo = std::filesystem::path(QUONTERRA_ASSETS_DIR) / "media/Logo.mp4";
// One sixtieth of a second per frame. The logo runs at 30 pictures a second, so a picture lasts
// two frames and the whole 2 seconds take 120.
constexpr double kFrame = 1.0 / 60.0;

// The stream is a temporary, so it is flushed and closed when the statement ends and the player
// can open the file straight after this returns.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Gives an empty string when the file cannot be opened, so a caller has to check the size before
// relying on the content.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A valid WAV file of silence: a media file with a sound track and no pictures.
std::string silentWav() {
    // Writes the low `bytes` bytes of a number, lowest first, as WAV headers need on any host:
    // word(8000, 4) is 40 1f 00 00 in hex.
    const auto word = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) {
            out += static_cast<char>((value >> (8 * i)) & 0xff);
        }
        return out;
    };
    const std::uint32_t dataBytes = 8000;
    // The size after RIFF counts what follows it: 4 bytes of WAVE, 24 of the fmt chunk, 8 of the
    // data chunk's header, then the data, so 36 + 8000. The format is PCM, one channel, 8000
    // samples a second of 2 bytes each, which makes 16000 bytes a second and half a second of
    // sound.
    return "RIFF" + word(36 + dataBytes, 4) + "WAVEfmt " + word(16, 4) + word(1, 2) + word(1, 2) +
           word(8000, 4) + word(16000, 4) + word(2, 2) + word(16, 2) + "data" + word(dataBytes, 4) +
           std::string(dataBytes, '\0');
}

// Runs a real engine on null backends, with one movie player on an object in the active scene.
// Tests start a playback with play(), step time with engine->frame(), and then read the player and
// what the backends recorded.
class MoviePlayback : public testing::Test {
  protected:
    MoviePlayback() {
        engine::EngineConfig config;
        auto render = std::make_unique<engine::NullRenderBackend>();
        render->recordDrawLists = true;
        auto audio = std::make_unique<engine::NullAudioBackend>();
        // The raw pointers are taken before the moves below, which leave `render` and `audio`
        // empty.
        renderBackend = render.get();
        audioBackend = audio.get();
        config.render = std::move(render);
        config.audio = std::move(audio);
        engine = std::make_unique<engine::Engine>(std::move(config));
        engine->setScreenSize(540, 960);
        object = &engine->world().scenes.active().createObject("Movie");
        player = &object->addComponent<engine::MoviePlayer>();
        player->finished = [this] { ++finishedCalls; };
    }

    // Runs frames until the playback ends, at most `limit`; returns how many ran.
    int runUntilFinished(int limit) {
        // The limit keeps a playback that does not end from hanging the test. Callers pass 200
        // frames, well over the 120 the whole logo needs.
        int frames = 0;
        while (player->isPlaying() && frames < limit) {
            engine->frame(kFrame);
            ++frames;
        }
        return frames;
    }

    // Both backends belong to the engine through its config, so these pointers are good just as
    // long as `engine` lives.
    engine::NullRenderBackend* renderBackend = nullptr;
    engine::NullAudioBackend* audioBackend = nullptr;
    std::unique_ptr<engine::Engine> engine;
    engine::GameObject* object = nullptr;
    engine::MoviePlayer* player = nullptr;
    int finishedCalls = 0;
};

}  // namespace

// The scale is the smaller of the width and height ratios, and the space left over is split
// evenly. For 540x960 on 1920x1080 the ratios are 3.56 and 1.125, so the width is 540 * 1.125 =
// 607.5 and the left bar (1920 - 607.5) / 2 = 656.25. A movie without width gives an empty
// rectangle instead of a division by zero.
TEST(MovieFit, keeps_the_movies_aspect_and_centres_it_on_any_screen) {
    struct Case {
        int screenWidth, screenHeight, movieWidth, movieHeight;
        glm::vec2 origin, size;
    };
    const Case cases[] = {
        {540, 960, 540, 960, {0, 0}, {540, 960}},               // the movie's own size
        {1080, 1920, 540, 960, {0, 0}, {1080, 1920}},           // scaled up, same aspect
        {1920, 1080, 540, 960, {656.25f, 0}, {607.5f, 1080}},   // landscape: bars left and right
        {540, 1200, 540, 960, {0, 120}, {540, 960}},            // taller: bars above and below
        {540, 960, 1920, 1080, {0, 328.125f}, {540, 303.75f}},  // a wide movie on a portrait one
        {540, 960, 0, 960, {0, 0}, {0, 0}},                     // nothing to fit
    };
    for (const Case& c : cases) {
        const engine::MovieRect rect =
            engine::fitMovie(c.screenWidth, c.screenHeight, c.movieWidth, c.movieHeight);
        SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight));
        EXPECT_FLOAT_EQ(rect.origin.x, c.origin.x);
        EXPECT_FLOAT_EQ(rect.origin.y, c.origin.y);
        EXPECT_FLOAT_EQ(rect.size.x, c.size.x);
        EXPECT_FLOAT_EQ(rect.size.y, c.size.y);
    }
}

TEST_F(MoviePlayback, plays_every_picture_in_order_into_one_texture_and_ends_once_at_2_seconds) {
    testsupport::LogCapture log;
    player->play(kLogo);
    ASSERT_TRUE(player->isPlaying()) << log;
    ASSERT_EQ(player->movie()->pictureIndex(), 0) << "the first picture is ready at once";
    std::vector<long long> shown;
    // Stops one frame short of the end, because movie() is null once the playback is over and the
    // loop reads through it.
    for (int frame = 1; frame <= 119; ++frame) {
        engine->frame(kFrame);
        // Notes a picture just when it changes, so the two frames of one picture make one entry. A
        // skipped, repeated or reordered picture would then break the count of 60 or the i-th
        // entry being i.
        if (shown.empty() || shown.back() != player->movie()->pictureIndex()) {
            shown.push_back(player->movie()->pictureIndex());
        }
    }
    EXPECT_TRUE(player->isPlaying()) << "still playing after 119 frames";
    EXPECT_EQ(finishedCalls, 0);
    ASSERT_EQ(shown.size(), 60u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], static_cast<long long>(i));
    }

    // The 120th frame brings the time to 120 / 60 = 2 seconds, the movie's length.
    engine->frame(kFrame);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_NEAR(player->time(), 2.0, 1e-9);
    // A frame after the end must not report it again.
    engine->frame(kFrame);
    EXPECT_EQ(finishedCalls, 1);

    EXPECT_EQ(renderBackend->textures.size(), 1u);
    EXPECT_EQ(renderBackend->textureUpdates, 59) << "one upload per further picture";
    EXPECT_TRUE(log.lines().empty()) << log;
}

TEST_F(MoviePlayback, lets_go_of_the_decoder_and_ffmpeg_at_the_end_and_keeps_the_last_picture) {
    player->play(kLogo);
    ASSERT_TRUE(player->isPlaying());
    // Shows that the library is mapped during playback; without this, the checks that it is gone
    // would also pass if it had never been loaded.
    EXPECT_TRUE(testsupport::libraryMapped("libavcodec.so"));
    runUntilFinished(200);
    ASSERT_EQ(finishedCalls, 1);
    // The decoder is gone here, so the last picture's index has to come from the player itself.
    EXPECT_EQ(player->movie(), nullptr);
    EXPECT_EQ(player->pictureIndex(), 59);
    EXPECT_FALSE(testsupport::libraryMapped("libavcodec.so"));
    EXPECT_FALSE(testsupport::libraryMapped("libavformat.so"));
    engine->frame(kFrame);
    const engine::DrawList& list = renderBackend->lastList;
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[1].texture, renderBackend->textures.begin()->first)
        << "the last picture stays on screen";

    // A finished call may start the next playback at once; it is not let go with the last one.
    player->finished = [this] {
        // The count is already 1 from the first playback, so the end of the second makes it 2 and
        // starts a third. A later end would not start another.
        if (++finishedCalls == 2) {
            player->play(kLogo);
        }
    };
    player->play(kLogo);
    // Waits on the count, not on isPlaying(), which is true again as soon as the callback has
    // started the third playback.
    for (int frame = 0; frame < 200 && finishedCalls < 2; ++frame) {
        engine->frame(kFrame);
    }
    EXPECT_EQ(finishedCalls, 2);
    EXPECT_TRUE(player->isPlaying());
    ASSERT_NE(player->movie(), nullptr);
    EXPECT_EQ(player->pictureIndex(), 0);
    // The new playback counts from zero: after one frame it is at 1/60 s, still picture 0, and
    // after two at 1/30 s, picture 1.
    engine->frame(kFrame);
    engine->frame(kFrame);
    EXPECT_EQ(player->pictureIndex(), 1) << "a picture of the 30 a second each second frame";
}

TEST_F(MoviePlayback, draws_the_movie_letterboxed_on_white) {
    engine->setScreenSize(1920, 1080);
    player->play(kLogo);
    engine->frame(kFrame);
    const engine::DrawList& list = renderBackend->lastList;
    ASSERT_EQ(list.commands.size(), 2u);
    const engine::DrawCommand& white = list.commands[0];
    const engine::DrawCommand& movie = list.commands[1];
    EXPECT_EQ(white.texture, 0u);
    EXPECT_EQ(movie.texture, renderBackend->textures.begin()->first);
    // Each edge starts at the far side of the -1 to 1 range, so the first vertex replaces it
    // whatever its position.
    float whiteLeft = 1, whiteRight = -1, movieLeft = 1, movieRight = -1, movieTop = -1;
    for (std::uint32_t i = 0; i < white.vertexCount; ++i) {
        const engine::Vertex& v = list.vertices[white.firstVertex + i];
        EXPECT_EQ(v.rgba, engine::Color(1, 1, 1, 1).packed());
        whiteLeft = std::min(whiteLeft, v.x);
        whiteRight = std::max(whiteRight, v.x);
    }
    for (std::uint32_t i = 0; i < movie.vertexCount; ++i) {
        const engine::Vertex& v = list.vertices[movie.firstVertex + i];
        movieLeft = std::min(movieLeft, v.x);
        movieRight = std::max(movieRight, v.x);
        movieTop = std::max(movieTop, v.y);
    }
    EXPECT_FLOAT_EQ(whiteLeft, -1);
    EXPECT_FLOAT_EQ(whiteRight, 1);
    // In clip space the screen is 2 wide, so a movie of 607.5 pixels centred on 1920 reaches 607.5
    // / 1920, about 0.316, to either side of the middle.
    EXPECT_NEAR(movieLeft, -607.5f / 1920, 1e-5);
    EXPECT_NEAR(movieRight, 607.5f / 1920, 1e-5);
    EXPECT_NEAR(movieTop, 1, 1e-5);
}

TEST_F(MoviePlayback, plays_the_sound_track_once_through_the_engines_audio) {
    player->volume = 0.5f;
    player->play(kLogo);
    // Runs through to the end before counting, so a track started again along the way would show
    // up as a second play.
    runUntilFinished(200);
    ASSERT_EQ(audioBackend->buffers.size(), 1u);
    EXPECT_EQ(audioBackend->buffers[0].sampleRate, 44100);
    ASSERT_EQ(audioBackend->playCount, 1u);
    EXPECT_EQ(audioBackend->lastPlay.buffer, 1u);
    EXPECT_FLOAT_EQ(audioBackend->lastPlay.volume, 0.5f);
}

TEST_F(MoviePlayback, a_file_that_cannot_play_ends_at_once_with_one_line_naming_it_and_why) {
    const testsupport::TempFolder folder("movie");
    struct Case {
        const char* name;
        std::filesystem::path file;
        const char* why;
    };
    const std::filesystem::path renamedText = folder / "notes.mp4";
    writeFile(renamedText, "These are notes, not a movie.\n");
    writeFile(folder / "empty.mp4", "");
    writeFile(folder / "sound.wav", silentWav());
    // A folder with a movie's name, so the extension alone cannot make it pass as a file.
    std::filesystem::create_directory(folder / "Logo.mp4");
    const Case cases[] = {
        {"missing", folder / "missing.mp4", "does not exist"},
        {"zero bytes", folder / "empty.mp4", "is empty"},
        {"text renamed", renamedText, "is not a movie"},
        {"folder", folder / "Logo.mp4", "is a folder"},
        {"no pictures", folder / "sound.wav", "has no video stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture for each case keeps the line count below to that case's own messages.
        testsupport::LogCapture log;
        // The cases share one player and one counter, so the count starts over for each.
        finishedCalls = 0;
        player->play(c.file);
        // No frame has run yet: the failure and its finished call both happen inside play().
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(finishedCalls, 1);
        engine->frame(kFrame);
        EXPECT_EQ(finishedCalls, 1);
        ASSERT_EQ(log.lines().size(), 1u) << log;
        EXPECT_NE(log.lines()[0].text.find(c.file.string()), std::string::npos) << log;
        EXPECT_NE(log.lines()[0].text.find(c.why), std::string::npos) << log;
    }
    EXPECT_TRUE(renderBackend->textures.empty());
}

TEST_F(MoviePlayback, a_cut_copy_plays_to_the_cut_then_ends_with_one_line) {
    const testsupport::TempFolder folder("movie");
    const std::string whole = readFile(kLogo);
    // Also catches a logo that could not be read, which would come back empty.
    ASSERT_GT(whole.size(), 10000u);
    const std::filesystem::path cut = folder / "cut.mp4";
    // Keeps the first two fifths of the bytes. An MP4 cannot be opened without its moov box, so a
    // replacement logo needs that box near the start for this test to get as far as a picture.
    writeFile(cut, whole.substr(0, whole.size() * 2 / 5));
    testsupport::LogCapture log;
    player->play(cut);
    runUntilFinished(200);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_GT(player->pictureIndex(), 0) << "what came before the cut was shown";
    // Well short of the full 2 seconds, so the playback broke off at the cut instead of running
    // out its length.
    EXPECT_LT(player->time(), 1.8);
    ASSERT_EQ(log.lines().size(), 1u) << log;
    EXPECT_NE(log.lines()[0].text.find(cut.string()), std::string::npos) << log;
}

TEST_F(MoviePlayback, ignores_the_pointer_and_releases_its_texture_when_destroyed) {
    player->play(kLogo);
    for (int frame = 0; frame < 30; ++frame) {
        // Presses on even frames and releases on odd ones, in the middle of the 540x960 screen.
        // Half a second of this must neither end the movie nor hold it up: 30 frames at 1/60 s
        // lead to picture 15.
        engine->input().pushPointerButton(frame % 2 == 0, {270, 480});
        engine->frame(kFrame);
    }
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->movie()->pictureIndex(), 15);
    ASSERT_EQ(renderBackend->textures.size(), 1u);
    // `object` and `player` dangle from here on, so what follows looks at the backend alone.
    engine->world().scenes.active().destroyImmediate(*object);
    EXPECT_TRUE(renderBackend->textures.empty());
}
