#include <engine/core/Scene.hpp>
#include <game/scenes/SplashScene.hpp>

namespace game {

void buildSplashScene(engine::Scene&, const art::Art&) {}

}  // namespace game
