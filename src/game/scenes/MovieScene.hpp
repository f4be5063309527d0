// The start-up scene "Movie" as the scene designer lays it out, playing the movie of the look
// `scheme` (the one the art is painted in), so that it starts and ends as the screens around it.
#pragma once

#include <engine/platform/ColorScheme.hpp>

namespace engine {
class Scene;
}

namespace game {

namespace art {
class Art;
}

void buildMovieScene(engine::Scene& scene, const art::Art& art, engine::ColorScheme scheme);

}  // namespace game
