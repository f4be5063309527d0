// The desktop host: a GLFW window with an OpenGL ES 2.0 context, real input and sound, running
// the engine's frames until the window closes (runWindow), or one at a time for a caller that
// runs them itself (GameWindow::step, a scripted run).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <engine/app/Engine.hpp>

namespace engine {

struct WindowOptions {
    int width = 540;  // window size in screen coordinates, scaled by the monitor's content scale
    int height = 960;
    std::string title = "Quonterra";
    // Once the game time reaches quitAfterSeconds the host quits; with capturePath it first
    // saves the frame just drawn as a PNG. capturePath alone does nothing.
    std::optional<std::filesystem::path> capturePath;
    std::optional<double> quitAfterSeconds;
};

// Opens the window, builds the engine from `config` with the GLES and OpenAL backends in place of
// config.render and config.audio (and the desktop host bridge, with the window's clipboard, when
// config.host is empty), calls boot(engine) once and runs frames. Returns 0 when the
// window is closed, the timed quit is reached or the game asks to quit (Engine::requestQuit: the
// loop ends after that frame, with no capture unless the timed quit came in the same frame),
// non-zero (with a message in the log) when there is no display, no GLES 2.0 context, or the
// capture cannot be saved.
int runWindow(const WindowOptions& options, EngineConfig config,
              const std::function<void(Engine&)>& boot);

// The game's window. One exists at a time; it must outlive the engine that draws in it.
class GameWindow {
  public:
    // Opens the window with an OpenGL ES 2.0 context; null, with the reason in the log, when
    // there is no display or no such context.
    static std::unique_ptr<GameWindow> open(const WindowOptions& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Puts the window's drawing and sound backends into `config`, and the desktop host bridge
    // (with the window's clipboard) when config.host is empty; false, with the reason in the
    // log, when drawing cannot start.
    bool equip(EngineConfig& config);
    // Connects the window to the engine made from that configuration and gives the engine the
    // window's size, for the scenes its boot builds. Without `playerInput`, the window's pointer,
    // keys and focus do not reach the game: a script plays it.
    void attach(Engine& engine, bool playerInput);

    // Runs frames of the measured time until the window closes, the timed quit of `options` is
    // reached or the game asks to quit; the result is runWindow's.
    int run(const WindowOptions& options);
    // Runs one frame of `dt` seconds, shows it and waits out the rest of the frame at the rate
    // the game asks for; false (and no frame) once the window has been asked to close.
    bool step(double dt);
    // Saves what the last frame drew as a PNG; what went wrong, or empty when it is saved.
    std::string capture(const std::filesystem::path& file);

  private:
    struct Impl;
    explicit GameWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
