// A developer aid that lives across scene changes: key O saves the screen into the data folder
// as "ScreenShot" + a number from 0 to 999 + ".png".
#pragma once

#include <engine/core/Component.hpp>

namespace game {

class ScreenCapt : public engine::ComponentOf<ScreenCapt> {
  public:
    void start() override;
    void update() override;
};

}  // namespace game
