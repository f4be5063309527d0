#include <engine/core/GameObject.hpp>
#include <game/progress/ScoreHandler.hpp>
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

void GUIManager::ShowExplodeSkill() {
    if (ScoreHandler::instance) {
        ScoreHandler::instance->SaveFristExplodeSkillState();
    }
}

}  // namespace game
