// The store's paged view: a horizontal scroll view of pages that explain the hammer, the trash
// can and the bomb, with its page dots, laid out inside the store panel.
#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class SliderController;

namespace art {
class Art;
}

// Builds the view centred on `parent`'s origin, `size` reference pixels wide and high (the dots
// go just below it), drawn at sorting orders 32 to 34: over a card drawn at 31 or lower. Returns
// the view's page controller.
SliderController& buildStorePages(engine::Scene& scene, engine::Transform& parent,
                                  const art::Art& art, glm::vec2 size);

}  // namespace game
