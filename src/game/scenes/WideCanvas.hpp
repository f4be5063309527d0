// Lays out its object's canvas on the wide arrangement's reference (WideFraming) while the screen
// is wide, and on the reference the scene gave it otherwise: for a canvas over every scene (the
// ads' cards and banner, the toasts), whose elements stay centred or anchored to an edge and
// keep a readable size on a phone held sideways. It follows the screen at once, in the update
// before the canvas lays out.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include <engine/core/Component.hpp>

namespace game {

class WideCanvas : public engine::ComponentOf<WideCanvas> {
  public:
    void update() override;

  private:
    std::optional<glm::vec2> portrait_;
};

}  // namespace game
