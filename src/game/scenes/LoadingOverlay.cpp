#include <engine/core/Scene.hpp>
#include <game/scenes/LoadingOverlay.hpp>
#include <game/screens/LoadingManager.hpp>

namespace game {

void buildLoadingOverlay(engine::Scene& scene, const art::Art&) {
    scene.createObject("LoadingManager").addComponent<LoadingManager>();
}

}  // namespace game
