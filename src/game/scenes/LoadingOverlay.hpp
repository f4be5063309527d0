// The loading overlay laid over the game scene when the game is reached through the start-up
// screens: its background, progress bar and cover, and the LoadingManager that runs them.
#pragma once

namespace engine {
class Scene;
}

namespace game {

namespace art {
class Art;
}

void buildLoadingOverlay(engine::Scene& scene, const art::Art& art);

}  // namespace game
