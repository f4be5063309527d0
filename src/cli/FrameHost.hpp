// Where a driven game's frames run: headless, on the fixed clock with nothing drawn
// (HeadlessFrames, for sim, bot and the tests), or in a window that draws and shows each one (play
// --script). FrameRunner is its one caller, so the scenario runner and the player's actions never
// know which of the two they drive. Every frame is kHeadlessFrameTime long in both, so that a
// script plays the same game in both.
#pragma once

#include <filesystem>
#include <optional>
#include <utility>

namespace engine {
class Engine;
struct EngineConfig;
}  // namespace engine

namespace cli {

// Why a capture is refused where nothing is drawn.
inline constexpr const char* kNothingDrawn =
    "capture needs the window, as nothing is drawn headless: run the script with 'quonterra "
    "play --script'";

class FrameHost {
  public:
    virtual ~FrameHost() = default;

    // Puts what the host draws and sounds with into the configuration of the engine to be made.
    virtual void equip(engine::EngineConfig& config) = 0;
    // Connects the host to the engine made from that configuration, before its first scene.
    virtual void attach(engine::Engine& engine) = 0;
    // Runs one frame of kHeadlessFrameTime seconds; a DriverError when no frame can run.
    virtual void frame(engine::Engine& engine) = 0;
    // Whether the frames are drawn, so that capture() can save one.
    virtual bool draws() const = 0;
    // Saves what the last frame drew as a PNG; a DriverError when it cannot.
    virtual void capture(engine::Engine& engine, const std::filesystem::path& file) = 0;
};

// A drawing surface's size in pixels, width first.
using ScreenSize = std::pair<int, int>;

// The headless host: the engine's own null backends (or those of the driver's options), and
// nothing drawn to capture. The screen the game lays itself out for is the engine's reference
// one unless a size is given.
class HeadlessFrames final : public FrameHost {
  public:
    explicit HeadlessFrames(std::optional<ScreenSize> screen = std::nullopt) : screen_(screen) {}
    void equip(engine::EngineConfig&) override {}
    void attach(engine::Engine& engine) override;
    void frame(engine::Engine& engine) override;
    bool draws() const override { return false; }
    void capture(engine::Engine& engine, const std::filesystem::path& file) override;

  private:
    std::optional<ScreenSize> screen_;
};

}  // namespace cli
