#include <engine/core/Scene.hpp>
#include <game/scenes/StorePages.hpp>

namespace game {

void buildStorePages(engine::Scene&, engine::Transform&, const art::Art&, glm::vec2) {}

}  // namespace game
