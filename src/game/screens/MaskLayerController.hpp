// The full-screen dimming layer laid over the board under a screen that asks for the player's
// whole attention. It keeps no state of its own: it is shown exactly while its object is active.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>
#include <engine/ui/UIImage.hpp>

namespace game {

class MaskLayerController : public engine::ComponentOf<MaskLayerController> {
  public:
    static inline engine::Instance<MaskLayerController> instance;

    engine::Ref<engine::UIImage> mask;

    void awake() override { instance.claim(this); }

    void Activite();
    void DeadActivite();
    bool shown() const;
};

}  // namespace game
