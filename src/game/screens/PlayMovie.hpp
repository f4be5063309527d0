// The logo movie's scene: plays `movie` full screen, then loads the scene "Loading".
#pragma once

#include <string>

#include <engine/core/Component.hpp>
#include <engine/platform/MoviePlayer.hpp>

namespace game {

class PlayMovie : public engine::ComponentOf<PlayMovie> {
  public:
    // A file of the assets' media folder (the scene sets the one of the look in use).
    std::string movie = "Logo.mp4";
    engine::Ref<engine::MoviePlayer> player;

    // Plays the movie; when it ends, or cannot play at all, the scene "Loading" follows.
    void start() override;
};

}  // namespace game
