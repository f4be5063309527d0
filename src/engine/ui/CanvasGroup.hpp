// Controls a whole branch of UI at once: `alpha` fades every renderer on its object and below it
// (multiplied with the groups above, see AlphaGroup), `interactable` false turns off every
// button below it, and `blocksRaycasts` false lets the pointer pass through the buttons below it
// to whatever lies underneath. A disabled group has no effect.
#pragma once

#include <engine/render/AlphaGroup.hpp>

namespace engine {

class GameObject;

class CanvasGroup : public ComponentOf<CanvasGroup, AlphaGroup> {
  public:
    bool interactable = true;
    bool blocksRaycasts = true;

    // Whether no enabled group on the object or above it has interactable (or blocksRaycasts)
    // false.
    static bool interactableAt(const GameObject& object);
    static bool blocksRaycastsAt(const GameObject& object);
};

}  // namespace engine
