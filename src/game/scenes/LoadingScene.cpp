#include <engine/core/Scene.hpp>
#include <game/scenes/LoadingScene.hpp>

namespace game {

void buildLoadingScene(engine::Scene&, const art::Art&) {}

}  // namespace game
