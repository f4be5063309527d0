// Everything the program registers before the first scene loads: the scenes, by name and build
// position (Splash 0, Movie 1, Loading, Game), the templates and the promotional picture that
// the game loads by name, and the art they use; or, for a second copy, the notice scene.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <game/art/Art.hpp>
#include <game/scenes/GameScene.hpp>
#include <game/scenes/GameSettings.hpp>
#include <game/scenes/NoticeScene.hpp>

namespace engine {
class Engine;
}

namespace game {

class GameSetup {
  public:
    // Where the program begins: at the splash, through the whole start-up chain, or straight in
    // the game scene, where the first game starts in the first frame without the loading overlay.
    enum class StartAt { Splash, Game };

    // Lays the art out on the engine's backend, unpainted, and registers the scenes.
    explicit GameSetup(engine::Engine& engine, GameSettings settings = {});

    // Paints the next picture the first screen of `at` needs (the start-up screens' at the
    // splash, every one straight in the game), so that a host can spread the painting over
    // several turns of its loop before boot(); false once none is left. boot() paints the rest.
    bool paintAhead(StartAt at);
    // How much of that painting is done, 0 to 1.
    float paintedAhead(StartAt at) const;
    // Runs the start-of-program step and loads the first scene.
    void boot(StartAt at = StartAt::Game);
    // The splash's logo is on the screen from the first frame, without its fade-in (before
    // boot): the page drew it while the program loaded.
    void logoAlreadyShown(bool shown) { logoShown_ = shown; }
    // Whether the first game resumes the one kept in the data folder (before boot; off unless
    // set: the program and the page set it, sim and bot when asked).
    void resumeKeptGame(bool resume) { start_.resume = resume; }
    // Whether the first game is a date's daily game (before boot; sim and bot when asked).
    void startDaily(std::optional<rules::Date> date) { start_.daily = date; }
    // Loads the notice that another copy of the game (another window, or another tab of the page)
    // already runs with the data folder, in place of the game; nothing of the game starts.
    void bootNotice(OtherCopy other);

    const art::Art& art() const { return *art_; }
    const GameSettings& settings() const { return settings_; }

    // The asset files the game cannot run without, relative to the assets folder: the English
    // texts, which every other language falls back to.
    static std::vector<std::filesystem::path> requiredAssets();

  private:
    engine::Engine* engine_;
    std::unique_ptr<art::Art> art_;
    GameSettings settings_;
    // How the game scene begins: its loading overlay only behind the start-up chain.
    GameSceneStart start_;
    bool logoShown_ = false;
    int toPaint_ = -1;  // the pictures paintAhead() began with
};

}  // namespace game
