// Base of components that fade everything drawn on their object and below it: every renderer
// multiplies its colour's alpha by the alpha of each enabled group up its parent chain (see
// Renderer::groupAlpha). The UI's CanvasGroup is one; the renderer knows only this base.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Registry.hpp>

namespace engine {

class AlphaGroup : public Component {
  public:
    float alpha = 1.0f;  // 0..1; values outside are clamped where they are applied

    ~AlphaGroup() override { Registry<AlphaGroup>::remove(this); }

  protected:
    // Listed from construction to destruction, so that renderers skip the parent walk while no
    // group exists at all.
    AlphaGroup() { Registry<AlphaGroup>::add(this); }
    AlphaGroup(const AlphaGroup& other) : Component(other), alpha(other.alpha) {
        Registry<AlphaGroup>::add(this);
    }
};

}  // namespace engine
