// The start-up scene "Splash" as the scene designer lays it out. With `logoShown` (the page drew
// the logo while the program loaded) the logo is there from the first frame, without its fade-in.
#pragma once

namespace engine {
class Scene;
}

namespace game {

namespace art {
class Art;
}

void buildSplashScene(engine::Scene& scene, const art::Art& art, bool logoShown = false);

}  // namespace game
