// The logo movie's scene: it plays the movie for its 2 s whatever the pointer does, then loads
// "Loading"; a movie that cannot play sends the start-up chain on at once; around the movie, on a
// screen of another shape, shows the start-up screens' background.

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/platform/MoviePlayer.hpp>
#include <engine/render/null/NullRenderBackend.hpp>
#include <game/art/Art.hpp>
#include <game/scenes/MovieScene.hpp>
#include <game/screens/PlayMovie.hpp>

#include "support/LogCapture.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class MovieScene : public testing::Test {
  protected:
    MovieScene() : art(engine.renderBackend()) {
        engine.setScreenSize(540, 960);
        engine::SceneManager& scenes = engine.world().scenes;
        scenes.registerScene("Movie", [this](engine::Scene& scene) {
            game::buildMovieScene(scene, art, engine::ColorScheme::light);
        });
        scenes.registerScene("Loading", [](engine::Scene& scene) { scene.createObject("Bar"); });
        scenes.loadScene("Movie");
    }

    const std::string& sceneName() { return engine.world().scenes.active().name(); }

    // Runs frames until the scene is no longer "Movie", at most `limit`, pressing and releasing
    // the pointer in turn in the middle of the screen when `tapping`; returns how many ran.
    int runWhileMovie(int limit, bool tapping) {
        int frames = 0;
        while (sceneName() == "Movie" && frames < limit) {
            if (tapping) {
                engine.input().pushPointerButton(frames % 2 == 0, {270, 480});
            }
            engine.frame(kFrame);
            ++frames;
        }
        return frames;
    }

    engine::Engine engine;
    game::art::Art art;
};

}  // namespace

TEST_F(MovieScene, loads_loading_after_two_seconds_of_movie_and_not_before_even_when_tapped) {
    testsupport::LogCapture log;
    EXPECT_EQ(runWhileMovie(60, true), 60);
    const auto* player = engine.world().scenes.findObjectOfType<engine::MoviePlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying()) << log;
    EXPECT_EQ(player->movie()->pictureIndex(), 29) << "the taps skipped nothing";

    const int frames = 60 + runWhileMovie(200, true);
    EXPECT_EQ(sceneName(), "Loading");
    // The frame that starts the scene shows the movie's first picture at 0 s.
    EXPECT_EQ(frames, 121);
    EXPECT_TRUE(log.lines().empty()) << log;
}

TEST_F(MovieScene, a_movie_that_cannot_play_is_logged_once_and_loading_follows_at_once) {
    auto* playMovie = engine.world().scenes.findObjectOfType<game::PlayMovie>();
    ASSERT_NE(playMovie, nullptr);
    playMovie->movie = "Missing.mp4";
    testsupport::LogCapture log;
    EXPECT_EQ(runWhileMovie(200, false), 1);
    EXPECT_EQ(sceneName(), "Loading");
    ASSERT_EQ(log.lines().size(), 1u) << log;
    EXPECT_NE(log.lines()[0].text.find("media/Missing.mp4"), std::string::npos) << log;
}

TEST_F(MovieScene, a_taller_screen_shows_the_start_up_background_around_the_movie_not_white) {
    auto& backend = dynamic_cast<engine::NullRenderBackend&>(engine.renderBackend());
    backend.recordDrawLists = true;
    engine.setScreenSize(540, 1200);
    for (int frame = 0; frame < 30; ++frame) {
        engine.frame(kFrame);
    }
    const engine::DrawList& list = backend.lastList;
    ASSERT_GE(list.commands.size(), 2u);
    // The start-up screens' background first, over the whole screen.
    const engine::DrawCommand& first = list.commands.front();
    EXPECT_EQ(first.texture, art.background->texture);
    float top = -2, bottom = 2;
    for (std::uint32_t i = 0; i < first.vertexCount; ++i) {
        top = std::max(top, list.vertices[first.firstVertex + i].y);
        bottom = std::min(bottom, list.vertices[first.firstVertex + i].y);
    }
    EXPECT_GE(top, 1.0f);
    EXPECT_LE(bottom, -1.0f);
    // The movie over it, and nothing of a colour of its own around it.
    EXPECT_NE(list.commands.back().texture, art.background->texture);
    for (const engine::DrawCommand& command : list.commands) {
        EXPECT_NE(command.texture, 0u) << "a plain surround is drawn";
    }
}
