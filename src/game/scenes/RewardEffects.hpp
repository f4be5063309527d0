// The display's effects for coins and the trash can: the coin counter with its pool of flying
// coins over every screen of the game, and the trash can split into can and lid with the flight
// that takes a discarded compound into it.
#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

struct GameHud;

namespace art {
class Art;
}

// Builds both on `canvas` once the display's bars are built, and gives them to the display.
void buildRewardEffects(engine::Scene& scene, engine::Transform& canvas, const art::Art& art,
                        GameHud& hud);

}  // namespace game
