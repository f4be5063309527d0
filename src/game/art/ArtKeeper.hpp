// Keeps the art in step with the drawing surface: repaints it just before a frame is drawn at a
// new surface size, and paints what the first screen did not need once that screen is shown,
// one picture a frame from the frame after the first, so that no frame of the start-up screens
// stalls on it (the game scene paints whatever is left when it is built).
#pragma once

#include <engine/core/Component.hpp>

namespace game::art {

class Art;

class ArtKeeper : public engine::ComponentOf<ArtKeeper> {
  public:
    // The game's art; it outlives the frames that run this component.
    Art* art = nullptr;

    void update() override;
    void lateUpdate() override;

  private:
    bool firstFrameSeen_ = false;
    bool restPainted_ = false;
};

}  // namespace game::art
