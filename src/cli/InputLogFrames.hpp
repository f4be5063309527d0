// A headless frame host that keeps, frame by frame, the pointer and the keys a script gave and
// where its captures fall, so that the script's input can be played again where no script runs
// (scripts/captures plays it in the browser, through tests/web/browser_captures.mjs, on a page
// laid out for the same screen). The first line is "screen WIDTH HEIGHT" (pixels); then one line
// an event: "N down X Y", "N move X Y", "N up X Y", "N key NAME", "N back" or "N capture FILE",
// N the frame it came in (from 1), X and Y screen pixels from the bottom-left, NAME as a script
// names keys.
// Nothing is drawn, so a capture is only noted.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>

#include <glm/vec2.hpp>

#include "FrameHost.hpp"

namespace cli {

class InputLogFrames final : public FrameHost {
  public:
    // Writes the log to `file` (replaced); a StartError when it cannot be made.
    InputLogFrames(std::optional<ScreenSize> screen, const std::filesystem::path& file);

    void equip(engine::EngineConfig&) override {}
    void attach(engine::Engine& engine) override;
    void frame(engine::Engine& engine) override;
    bool draws() const override { return true; }
    void capture(engine::Engine& engine, const std::filesystem::path& file) override;

  private:
    HeadlessFrames headless_;
    std::filesystem::path file_;
    std::ofstream log_;
    long long frame_ = 0;
    glm::vec2 pointer_{0.0f};  // where the log last put the pointer (the input starts at 0, 0)
};

}  // namespace cli
