// The browser host: a WebGL 1 context on the page's canvas, the page's touch, mouse and keys, and
// the browser's animation loop handing the engine its frames. The page (its index.html) lays the
// canvas out; the host draws at the canvas's pixel size, which the page sets from the device
// pixel ratio, and hands the engine the page's safe-area insets with each frame.
#pragma once

#include <functional>

#include <engine/app/Engine.hpp>

namespace engine {

// A step of the start-up once the engine is made: does a piece of it and says how much of the
// whole is done (0 to 1). It is called again, each time in a task of its own so that the page
// stays responsive while the game starts, until it says 1; then the frames begin.
using StartupStep = std::function<float(Engine&)>;

// Makes the WebGL context on the page's `#canvas` and the GLES backend, then, each in a task of
// its own, the OpenAL backend, the engine from `config` with those and the browser's host bridge
// in place of config.render, config.audio and config.host, and the steps; the page is told how
// far the start-up is (Module.page.startupProgress). Returns at once; the engine lives as long
// as the page. Without WebGL it tells the page (which shows its message) and returns non-zero.
//
// A hidden page tells the engine it lost the focus; the stores are saved into the browser's
// storage after each frame that wrote them. The page hands on the browser's Back, while the game
// has it (quonterra_back), as the input's back request.
int runBrowser(EngineConfig config, StartupStep step);

}  // namespace engine
