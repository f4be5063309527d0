#include <engine/core/Scene.hpp>
#include <game/scenes/MovieScene.hpp>
#include <game/screens/PlayMovie.hpp>

namespace game {

void buildMovieScene(engine::Scene& scene, const art::Art&) {
    scene.createObject("PlayMovie").addComponent<PlayMovie>();
}

}  // namespace game
