// The start-up scene "Loading" as the scene designer lays it out.
#pragma once

namespace engine {
class Scene;
}

namespace game {

namespace art {
class Art;
}

void buildLoadingScene(engine::Scene& scene, const art::Art& art);

}  // namespace game
