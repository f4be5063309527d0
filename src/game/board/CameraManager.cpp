#include <engine/core/GameObject.hpp>
#include <game/board/CameraManager.hpp>

namespace game {

void CameraManager::awake() {
    originalPosition = transform().position();
    instance.claim(this);
}

}  // namespace game
