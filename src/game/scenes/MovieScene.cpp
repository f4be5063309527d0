#include <engine/core/Scene.hpp>
#include <engine/platform/MoviePlayer.hpp>
#include <game/scenes/MovieScene.hpp>
#include <game/screens/PlayMovie.hpp>

namespace game {

// One object: the full-screen player on white and the component that starts it.
void buildMovieScene(engine::Scene& scene, const art::Art&) {
    engine::GameObject& object = scene.createObject("PlayMovie");
    auto& player = object.addComponent<engine::MoviePlayer>();
    object.addComponent<PlayMovie>().player = player;
}

}  // namespace game
