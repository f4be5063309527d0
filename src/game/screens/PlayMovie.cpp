#include <engine/core/Resources.hpp>
#include <engine/core/World.hpp>
#include <game/screens/PlayMovie.hpp>

namespace game {

void PlayMovie::start() {
    const auto loadNext = [] { engine::World::current().scenes.loadScene("Loading"); };
    // Without a player there is nothing to wait for; the start-up chain goes on.
    if (!player) {
        loadNext();
        return;
    }
    player->finished = loadNext;
    player->play(engine::Resources::current().assetsFolder() / "media" / movie);
}

}  // namespace game
