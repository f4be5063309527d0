/*
 * Shows and hides the layer through its object's active flag, which shown() reads back for the
 * whole hierarchy.
 */
#include <engine/core/GameObject.hpp>
#include <game/screens/MaskLayerController.hpp>

namespace game {

void MaskLayerController::Activite() {
    gameObject().setActive(true);
}

void MaskLayerController::DeadActivite() {
    gameObject().setActive(false);
}

bool MaskLayerController::shown() const {
    return gameObject().activeInHierarchy();
}

}  // namespace game
