// The desktop host: a GLFW window with an OpenGL ES 2.0 context, real input and sound, running
// the engine's frames until the window closes.
#pragma once

#include <filesystem>
#include <functional>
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

}  // namespace engine
