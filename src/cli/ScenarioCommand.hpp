// One command of a scenario script, as the parser reads it, and the error that names the line a
// script goes wrong on.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <engine/input/Input.hpp>

#include "BoardValues.hpp"

namespace cli {

struct ScenarioCommand {
    enum class Kind {
        Seed,
        Board,
        Next,
        Drop,
        Hold,
        Release,
        Tap,
        Wait,
        Print,
        Coins,
        Hammer,
        HammerButton,
        Trash,
        Bomb,
        Pause,
        Resume,
        Restart,
        Settings,
        SettingsClose,
        Master,
        Contact,
        Rate,
        StorePage,
        Store,
        StoreClose,
        SlideLeft,
        SlideRight,
        Effects,
        Reward,
        AdWatch,
        AdClose,
        Feedback,
        Share,
        Daily,
        Key,
        Back,
        Capture,
        CaptureLater
    };
    Kind kind = Kind::Print;
    int line = 0;
    std::uint64_t seed = 0;
    BoardValues board{};
    std::vector<int> dice;  // next
    int column = 0, row = 0;
    float dx = 0.0f, dy = 0.0f;
    double seconds = 0.0;  // wait, capture ... after
    int coins = 0;
    engine::Key key = engine::Key::Count;
    std::string file;  // capture
};

// A line that cannot be understood or carried out; what() is "scenario:LINE: message". The
// message shows the script's text with control bytes escaped, so what() holds all of it.
class ScenarioError : public std::runtime_error {
  public:
    ScenarioError(int line, const std::string& message);
    int line() const { return line_; }

  private:
    int line_;
};

}  // namespace cli
