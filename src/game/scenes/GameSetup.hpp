// Everything the program registers before the first scene loads: the scenes, by name and build
// position, and the art they use.
#pragma once

#include <memory>

#include <game/art/Art.hpp>

namespace engine {
class Engine;
}

namespace game {

class GameSetup {
  public:
    // Draws the art on the engine's backend and registers the scenes.
    explicit GameSetup(engine::Engine& engine);

    // Runs the start-of-program step and loads the first scene.
    void boot();

    const art::Art& art() const { return *art_; }

  private:
    engine::Engine* engine_;
    std::unique_ptr<art::Art> art_;
};

}  // namespace game
