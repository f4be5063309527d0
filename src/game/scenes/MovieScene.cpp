#include <engine/core/Scene.hpp>
#include <engine/platform/MoviePlayer.hpp>
#include <game/art/LogoMovie.hpp>
#include <game/scenes/MovieScene.hpp>
#include <game/scenes/StartupLook.hpp>
#include <game/screens/PlayMovie.hpp>

namespace game {

// The start-up screens' camera and background, and over them the full-screen player with the
// component that starts it. The player draws nothing around the movie: what a screen of another
// shape shows beside it is that background, on which the movie starts and ends.
void buildMovieScene(engine::Scene& scene, const art::Art& art, engine::ColorScheme scheme) {
    StartupLook::addCameraAndBackground(scene, art);
    engine::GameObject& object = scene.createObject("PlayMovie");
    auto& player = object.addComponent<engine::MoviePlayer>();
    player.background = engine::Color{0, 0, 0, 0};
    auto& playMovie = object.addComponent<PlayMovie>();
    playMovie.player = player;
    playMovie.movie = art::logoMovieFile(scheme);
}

}  // namespace game
