// The logo movie's scene: plays `movie` full screen, then loads the scene "Loading".
#pragma once

#include <string>

#include <engine/core/Component.hpp>

namespace game {

class PlayMovie : public engine::ComponentOf<PlayMovie> {
  public:
    std::string movie = "Logo.mp4";

    void start() override;
};

}  // namespace game
