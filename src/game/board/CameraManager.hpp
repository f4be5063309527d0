// Remembers where the camera stood when the scene started; restarts put it back there.
#pragma once

#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>

namespace game {

class CameraManager : public engine::ComponentOf<CameraManager> {
  public:
    static inline engine::Instance<CameraManager> instance;

    glm::vec3 originalPosition{0.0f};

    void awake() override;
};

}  // namespace game
