// Everything the program registers before the first scene loads: the scenes, by name and build
// position, and the art they use.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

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
    // Loads the notice that another copy of the game already runs with the data folder, in place
    // of the game; nothing of the game starts.
    void bootNotice();

    const art::Art& art() const { return *art_; }

    // The asset files the game cannot run without, relative to the assets folder: the English
    // texts, which every other language falls back to.
    static std::vector<std::filesystem::path> requiredAssets();

  private:
    engine::Engine* engine_;
    std::unique_ptr<art::Art> art_;
};

}  // namespace game
