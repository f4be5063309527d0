#include <engine/core/GameObject.hpp>
#include <game/screens/GUIManager.hpp>

namespace game {

void GUIManager::ShowInGameGUI() {
    if (inGameGUI) {
        inGameGUI->gameObject().setActive(true);
    }
}

void GUIManager::CloseInGameGUI() {
    if (inGameGUI) {
        inGameGUI->gameObject().setActive(false);
    }
}

void GUIManager::OpenMask() {
    if (maskGUI) {
        maskGUI->Activite();
    }
}

void GUIManager::CloseMask() {
    if (maskGUI) {
        maskGUI->DeadActivite();
    }
}

}  // namespace game
