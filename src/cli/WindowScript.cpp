/*
 * Lets the shared script runner play in a real window by wrapping the window as a FrameHost. The
 * runner receives a function that opens the window, not an open window, and gets ownership of the
 * host it returns. Trouble while opening or equipping is a StartError; trouble during a frame or a
 * capture is a DriverError.
 */
#include "WindowScript.hpp"

#include <memory>
#include <utility>

#include <engine/app/Engine.hpp>
#include <engine/app/HeadlessHost.hpp>
#include <engine/platform/HostBridge.hpp>

#include "DriverError.hpp"
#include "FrameHost.hpp"

namespace cli {

namespace {

// The window as a frame host: the frames are the headless ones, drawn and shown.
class WindowFrames final : public FrameHost {
  public:
    explicit WindowFrames(std::unique_ptr<engine::GameWindow> window)
        : window_(std::move(window)) {}

    void equip(engine::EngineConfig& config) override {
        // A host already in the configuration is kept; otherwise calls to the platform are
        // recorded.
        if (!config.host) {
            config.host = std::make_unique<engine::RecordingHostBridge>();
        }
        if (!window_->equip(config)) {
            throw StartError("the window cannot draw with OpenGL ES 2.0");
        }
    }

    void attach(engine::Engine& engine) override { window_->attach(engine, false); }

    void frame(engine::Engine&) override {
        // The step is the fixed headless frame time, not measured time, so the script's timing
        // does not depend on the machine's speed.
        if (!window_->step(engine::kHeadlessFrameTime)) {
            throw DriverError("the window was closed before the script ended");
        }
    }

    bool draws() const override { return true; }

    void capture(engine::Engine&, const std::filesystem::path& file) override {
        // An empty text from the window means the capture succeeded.
        if (const std::string problem = window_->capture(file); !problem.empty()) {
            throw DriverError(problem);
        }
    }

  private:
    std::unique_ptr<engine::GameWindow> window_;
};

}  // namespace

int runScriptInWindow(const HeadlessOptions& options, const engine::WindowOptions& window,
                      const std::string& script, std::istream& in, std::ostream& out,
                      std::ostream& err) {
    // The window opens once the script has been read and checked.
    const auto openWindow = [window]() -> std::unique_ptr<FrameHost> {
        // The options were captured by value, so this function does not depend on the caller's
        // object when it runs.
        std::unique_ptr<engine::GameWindow> opened = engine::GameWindow::open(window);
        if (!opened) {
            throw StartError("the window cannot be opened");
        }
        return std::make_unique<WindowFrames>(std::move(opened));
    };
    return runScript(options, script, openWindow, "play", in, out, err);
}

}  // namespace cli
