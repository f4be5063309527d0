// A developer aid that lives across scene changes: key O saves the screen into the data folder
// as "ScreenShot" + a number from 0 to 999 + ".png": the number drawn, or the next one that no
// file has, so that a screenshot never replaces another.
#pragma once

#include <engine/core/Component.hpp>

namespace game {

class ScreenCapt : public engine::ComponentOf<ScreenCapt> {
  public:
    void start() override;
    void update() override;
};

}  // namespace game
