// The browser host: a WebGL 1 context on the page's canvas, the page's touch, mouse and keys, and
// the browser's animation loop handing the engine its frames. The page (its index.html) lays the
// canvas out; the host draws at the canvas's pixel size, which the page sets from the device
// pixel ratio, and hands the engine the page's safe-area insets with each frame.
#pragma once

#include <functional>

#include <engine/app/Engine.hpp>

namespace engine {

// Makes the WebGL context on the page's `#canvas`, builds the engine from `config` with the GLES
// and OpenAL backends and the browser's host bridge in place of config.render, config.audio and
// config.host, calls boot(engine) once and hands the loop to the browser. Returns at once; the
// engine lives as long as the page. Without WebGL it tells the page (which shows its message)
// and returns non-zero.
//
// A hidden page tells the engine it lost the focus; the stores are saved into the browser's
// storage after each frame that wrote them. The page hands on the browser's Back, while the game
// has it (quonterra_back), as the input's back request.
int runBrowser(EngineConfig config, const std::function<void(Engine&)>& boot);

}  // namespace engine
