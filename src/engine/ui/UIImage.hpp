// A UI picture: a screen-space sprite (size in reference pixels under a canvas) with a colour,
// of which only a part may be drawn: `fillAmount` (0..1) of it, from the left edge to the right
// (Horizontal) or swept clockwise from the top around its centre (Radial, a full turn at 1), as
// timers and progress bars show. The sprite's texture is cut along with the shape (a nine-sliced
// sprite keeps its edges only when drawn whole, at a fill of 1). (The name keeps it apart from
// engine::Image, the pixel buffer of textures and captures.)
#pragma once

#include <engine/render/SpriteRenderer.hpp>

namespace engine {

class UIImage : public ComponentOf<UIImage, SpriteRenderer> {
  public:
    enum class FillMethod { Horizontal, Radial };

    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // clamped to 0..1; at 0 nothing is drawn

    UIImage() { space = RenderSpace::Screen; }

    void emit(DrawEmitter& out) const override;

  private:
    void emitRadial(DrawEmitter& out, float amount, std::uint32_t rgba) const;
};

}  // namespace engine
