#include <engine/core/World.hpp>
#include <game/screens/PlayMovie.hpp>

namespace game {

void PlayMovie::start() {
    engine::World::current().scenes.loadScene("Loading");
}

}  // namespace game
