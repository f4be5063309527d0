// The start-up scene "Movie" as the scene designer lays it out.
#pragma once

namespace engine {
class Scene;
}

namespace game {

namespace art {
class Art;
}

void buildMovieScene(engine::Scene& scene, const art::Art& art);

}  // namespace game
