// The start-up scene "Splash" as the scene designer lays it out.
#pragma once

namespace engine {
class Scene;
}

namespace game {

namespace art {
class Art;
}

void buildSplashScene(engine::Scene& scene, const art::Art& art);

}  // namespace game
