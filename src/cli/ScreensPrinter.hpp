// What a scenario's `print` writes about the screens, after the board and state lines: one line
// for the screens and sound, then one line per host-bridge call since the previous print, in
// order (RecordingHostBridge::describe):
//   screens scene=Game paused=no mask=no pause=no gameover=no settings=no store=no ad=none
//           volume=1 effects=on voice=- page=0     (one line)
//   host open-url https://quonterra.example.org/
//   host capture screenshot.png
// Before the game scene runs (a start-up screen is up) the fields of the game scene (paused,
// mask, pause, gameover, settings, store, effects) read `-`; scene, ad, volume, voice and page
// belong to the whole program and always read their values.
#pragma once

#include <cstddef>
#include <string>

namespace engine {
class Engine;
}

namespace cli {

class ScreensPrinter {
  public:
    explicit ScreensPrinter(engine::Engine& engine) : engine_(&engine) {}

    // The lines above; each host call is shown once.
    std::string print();

  private:
    engine::Engine* engine_;
    std::size_t hostCallsShown_ = 0;
};

}  // namespace cli
