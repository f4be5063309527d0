#define GLFW_INCLUDE_NONE
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <EGL/egl.h>
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_EGL
#include <GLFW/glfw3native.h>

#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/input/FocusFilter.hpp>
#include <engine/input/Input.hpp>
#include <engine/render/ImageFile.hpp>
#include <engine/render/RenderSystem.hpp>
#include <platform/desktop/DesktopHostBridge.hpp>
#include <platform/desktop/WindowHost.hpp>
#include <platform/gles/GlesRenderBackend.hpp>
#include <platform/openal/OpenAlAudioBackend.hpp>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double maxFrameSeconds = 0.1;

std::string glfwMessage() {
    const char* description = nullptr;
    glfwGetError(&description);
    return description ? description : "unknown GLFW error";
}

struct GlfwSession {
    ~GlfwSession() { glfwTerminate(); }
};

struct WindowDeleter {
    void operator()(GLFWwindow* window) const { glfwDestroyWindow(window); }
};

// GLFW reports the cursor in window coordinates from the top-left; the engine wants framebuffer
// pixels from the bottom-left, which differ on high-DPI screens.
glm::vec2 toPixels(GLFWwindow* window, double x, double y) {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    glfwGetWindowSize(window, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window, &pixelWidth, &pixelHeight);
    const double scaleX = windowWidth > 0 ? static_cast<double>(pixelWidth) / windowWidth : 1.0;
    const double scaleY = windowHeight > 0 ? static_cast<double>(pixelHeight) / windowHeight : 1.0;
    return {static_cast<float>(x * scaleX), static_cast<float>(pixelHeight - y * scaleY)};
}

// What the window's callbacks reach through its user pointer.
struct WindowState {
    Engine* engine = nullptr;
    // Keeps the focus changes that the player made (see FocusFilter); pushed after each poll.
    FocusFilter focus{false};
    bool iconified = false;
    // A focus loss came while nothing is drawn (minimised): one frame still runs to handle it.
    bool frameOwed = false;
    // The window's pixels were lost or rescaled: the next frame draws and shows everything.
    bool pictureLost = false;
};

WindowState& stateOf(GLFWwindow* window) {
    return *static_cast<WindowState*>(glfwGetWindowUserPointer(window));
}

Input& inputOf(GLFWwindow* window) {
    return stateOf(window).engine->input();
}

void onFocus(GLFWwindow* window, int focused) {
    stateOf(window).focus.report(focused != 0);
}

// Pushes what the focus reports of one poll amount to. A loss while minimised was pushed by the
// minimising.
void settleFocus(WindowState& state) {
    const FocusFilter::Change change = state.focus.settle();
    if (change.gained) {
        state.engine->input().pushFocus(true);
    }
    if (change.lost && !state.iconified) {
        state.engine->input().pushFocus(false);
        state.frameOwed = true;
    }
}

void onIconify(GLFWwindow* window, int iconified) {
    WindowState& state = stateOf(window);
    state.iconified = iconified != 0;
    state.engine->input().pushFocus(!state.iconified);
    state.frameOwed = state.iconified;
}

void onPictureLost(GLFWwindow* window) {
    stateOf(window).pictureLost = true;
}

void onContentScale(GLFWwindow* window, float, float) {
    onPictureLost(window);
}

// The display's refresh rate, for pacing frames that show nothing new; 60 when unknown.
int displayRate() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    return mode && mode->refreshRate > 0 ? mode->refreshRate : 60;
}

void onCursor(GLFWwindow* window, double x, double y) {
    inputOf(window).pushPointerMove(toPixels(window, x, y));
}

void onMouseButton(GLFWwindow* window, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT || (action != GLFW_PRESS && action != GLFW_RELEASE)) {
        return;
    }
    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    inputOf(window).pushPointerButton(action == GLFW_PRESS, toPixels(window, x, y));
}

std::optional<Key> keyFor(int glfwKey) {
    switch (glfwKey) {
        case GLFW_KEY_A:
            return Key::A;
        case GLFW_KEY_B:
            return Key::B;
        case GLFW_KEY_C:
            return Key::C;
        case GLFW_KEY_D:
            return Key::D;
        case GLFW_KEY_O:
            return Key::O;
        case GLFW_KEY_P:
            return Key::P;
        case GLFW_KEY_R:
            return Key::R;
        case GLFW_KEY_S:
            return Key::S;
        case GLFW_KEY_ESCAPE:
            return Key::Escape;
        case GLFW_KEY_SPACE:
            return Key::Space;
        case GLFW_KEY_LEFT:
            return Key::Left;
        case GLFW_KEY_RIGHT:
            return Key::Right;
        case GLFW_KEY_UP:
            return Key::Up;
        case GLFW_KEY_DOWN:
            return Key::Down;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return Key::Enter;
        default:
            return std::nullopt;
    }
}

void onKey(GLFWwindow* window, int glfwKey, int, int action, int) {
    if (action != GLFW_PRESS) {
        return;
    }
    if (const std::optional<Key> key = keyFor(glfwKey)) {
        inputOf(window).pushKey(*key);
    }
}

// Asks EGL to keep the window's pixels across a swap, so that a frame redraws only what changed
// there; true when it does.
bool keepWindowPixels(GLFWwindow* window) {
    const EGLDisplay display = glfwGetEGLDisplay();
    const EGLSurface surface = glfwGetEGLSurface(window);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE ||
        !eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED)) {
        return false;
    }
    EGLint behaviour = 0;
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
           behaviour == EGL_BUFFER_PRESERVED;
}

// With QUONTERRA_REPORT_FIRST_FRAME set, the wall-clock time at which the first frame was shown
// goes to stderr, for scripts/startup-time, which measures the cost of starting up.
void reportFirstFrame() {
    if (std::getenv("QUONTERRA_REPORT_FIRST_FRAME")) {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        std::fprintf(stderr, "first frame shown at %lld ns\n",
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::nanoseconds>(since).count()));
    }
}

// With QUONTERRA_FRAME_TRACE=FILE set, every frame's work time in microseconds (from the start
// of Engine::frame to after the buffer swap, if the frame swapped) goes to FILE, one line a
// frame, when the window host ends, for scripts/bench. The samples wait in memory reserved up
// front, so that tracing does no I/O and (for the first ten minutes) no allocation during play.
class FrameTrace {
  public:
    FrameTrace() : file_(std::getenv("QUONTERRA_FRAME_TRACE")) {
        if (file_) {
            samples_.reserve(60 * 60 * 10);
        }
    }
    ~FrameTrace() {
        if (!file_) {
            return;
        }
        std::FILE* out = std::fopen(file_, "w");
        bool written = out != nullptr;
        for (std::size_t i = 0; written && i < samples_.size(); ++i) {
            written = std::fprintf(out, "%u\n", samples_[i]) > 0;
        }
        if (out && std::fclose(out) != 0) {
            written = false;
        }
        if (!written) {
            log::error(std::string("cannot write the frame trace ") + file_);
        }
    }
    FrameTrace(const FrameTrace&) = delete;
    FrameTrace& operator=(const FrameTrace&) = delete;

    bool on() const { return file_ != nullptr; }
    void add(Clock::duration work) {
        samples_.push_back(static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(work).count()));
    }

  private:
    const char* file_;
    std::vector<std::uint32_t> samples_;
};

}  // namespace

struct GameWindow::Impl {
    GlfwSession session;  // ends GLFW after the window is gone
    std::unique_ptr<GLFWwindow, WindowDeleter> window;
    WindowState state;
    int refreshRate = 60;
    FrameTrace trace;
    bool shown = false;

    Engine& engine() { return *state.engine; }

    // Runs one frame of dt seconds, redrawing all of it when the window's pixels were lost.
    void draw(double dt) {
        if (std::exchange(state.pictureLost, false)) {
            engine().renderBackend().forgetPicture();
        }
        engine().frame(dt);
    }

    // Shows the frame drawn when it changed anything on screen (the window keeps showing the
    // last one otherwise); `workStart` is when the frame's work began, for the trace.
    void show(Clock::time_point workStart) {
        const bool swapped = engine().renderer().pictureChanged();
        if (swapped) {
            glfwSwapBuffers(window.get());
        }
        if (trace.on()) {
            trace.add(Clock::now() - workStart);
        }
        if (swapped && !std::exchange(shown, true)) {
            state.focus.shown();
            reportFirstFrame();
        }
    }

    // Sleeps the rest of the frame begun at `frameStart`: a frame without a swap, or without
    // vsync, or on a display faster than the game wants, would otherwise come at once; with
    // vsync at the target rate a swap has already used it up.
    void pace(Clock::time_point frameStart) const {
        const int rate =
            state.engine->targetFrameRate() > 0 ? state.engine->targetFrameRate() : refreshRate;
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(1.0 / rate)));
    }
};

GameWindow::GameWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GameWindow::~GameWindow() = default;

std::unique_ptr<GameWindow> GameWindow::open(const WindowOptions& options) {
    if (!glfwInit()) {
        log::error("cannot open a window: " + glfwMessage());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();

    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    // What the drawing uses: a 16-bit depth buffer orders its opaque pass, and it needs no
    // stencil (the defaults, 24 + 8 bits, take twice the memory).
    glfwWindowHint(GLFW_DEPTH_BITS, 16);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    impl->window.reset(
        glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr));
    if (!impl->window) {
        log::error("cannot create a window with OpenGL ES 2.0: " + glfwMessage());
        return nullptr;
    }
    glfwMakeContextCurrent(impl->window.get());
    glfwSwapInterval(1);
    impl->refreshRate = displayRate();
    return std::unique_ptr<GameWindow>(new GameWindow(std::move(impl)));
}

bool GameWindow::equip(EngineConfig& config) {
    config.render =
        GlesRenderBackend::create({.windowKeepsPixels = keepWindowPixels(impl_->window.get())});
    if (!config.render) {
        return false;
    }
    config.audio = createOpenAlAudioBackend();
    if (!config.host) {
        // The window outlives the engine and so the bridge.
        GLFWwindow* clipboardOwner = impl_->window.get();
        config.host = std::make_unique<DesktopHostBridge>([clipboardOwner](std::string_view text) {
            glfwSetClipboardString(clipboardOwner, std::string(text).c_str());
        });
    }
    return true;
}

void GameWindow::attach(Engine& engine, bool playerInput) {
    GLFWwindow* window = impl_->window.get();
    WindowState& state = impl_->state;
    state.engine = &engine;
    glfwSetWindowUserPointer(window, &state);
    if (playerInput) {
        state.focus = FocusFilter(glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE);
        glfwSetCursorPosCallback(window, onCursor);
        glfwSetMouseButtonCallback(window, onMouseButton);
        glfwSetKeyCallback(window, onKey);
        glfwSetWindowFocusCallback(window, onFocus);
        glfwSetWindowIconifyCallback(window, onIconify);
    }
    glfwSetWindowRefreshCallback(window, onPictureLost);
    glfwSetWindowContentScaleCallback(window, onContentScale);
    int pixelWidth = 0, pixelHeight = 0;
    glfwGetFramebufferSize(window, &pixelWidth, &pixelHeight);
    engine.setScreenSize(pixelWidth, pixelHeight);
}

int GameWindow::run(const WindowOptions& options) {
    Impl& impl = *impl_;
    GLFWwindow* window = impl.window.get();
    WindowState& state = impl.state;
    Engine& engine = impl.engine();
    Clock::time_point last = Clock::now();
    while (!glfwWindowShouldClose(window)) {
        glfwPollEvents();
        settleFocus(state);
        int pixelWidth = 0, pixelHeight = 0;
        glfwGetFramebufferSize(window, &pixelWidth, &pixelHeight);
        const bool frameOwed = std::exchange(state.frameOwed, false);
        if (state.iconified || pixelWidth <= 0 || pixelHeight <= 0) {
            // Minimised: nothing to draw, so wait for the window to come back. A focus loss
            // still gets one frame, at the last size drawn, which opens the pause window and
            // stores what pausing stores, in case the program is ended while minimised.
            if (frameOwed) {
                engine.frame(std::min(std::chrono::duration<double>(Clock::now() - last).count(),
                                      maxFrameSeconds));
                if (engine.quitRequested()) {
                    return 0;
                }
            }
            glfwWaitEventsTimeout(maxFrameSeconds);
            last = Clock::now();
            continue;
        }

        const Clock::time_point frameStart = Clock::now();
        const double dt =
            std::min(std::chrono::duration<double>(frameStart - last).count(), maxFrameSeconds);
        last = frameStart;
        engine.setScreenSize(pixelWidth, pixelHeight);
        const Clock::time_point workStart = Clock::now();
        impl.draw(dt);

        if (options.quitAfterSeconds && engine.gameTime() >= *options.quitAfterSeconds) {
            if (options.capturePath) {
                if (const std::string problem = capture(*options.capturePath); !problem.empty()) {
                    log::error(problem);
                    return 1;
                }
            }
            return 0;
        }
        if (engine.quitRequested()) {
            return 0;
        }
        impl.show(workStart);
        impl.pace(frameStart);
    }
    return 0;
}

bool GameWindow::step(double dt) {
    Impl& impl = *impl_;
    glfwPollEvents();
    settleFocus(impl.state);
    if (glfwWindowShouldClose(impl.window.get())) {
        return false;
    }
    const Clock::time_point frameStart = Clock::now();
    int pixelWidth = 0, pixelHeight = 0;
    glfwGetFramebufferSize(impl.window.get(), &pixelWidth, &pixelHeight);
    // Minimised, the frame still runs, at the last size drawn.
    if (pixelWidth > 0 && pixelHeight > 0) {
        impl.engine().setScreenSize(pixelWidth, pixelHeight);
    }
    const Clock::time_point workStart = Clock::now();
    impl.draw(dt);
    impl.show(workStart);
    impl.pace(frameStart);
    return true;
}

std::string GameWindow::capture(const std::filesystem::path& file) {
    Image image;
    if (!impl_->engine().renderBackend().readPixels(image)) {
        return "cannot read the window's pixels for " + file.string();
    }
    if (!writePng(file, image)) {
        return "cannot write the capture " + file.string();
    }
    return {};
}

int runWindow(const WindowOptions& options, EngineConfig config,
              const std::function<void(Engine&)>& boot) {
    std::unique_ptr<GameWindow> window = GameWindow::open(options);
    if (!window || !window->equip(config)) {
        return 1;
    }
    // Declared after the window so that the engine and its GL objects go first.
    Engine engine(std::move(config));
    window->attach(engine, true);
    boot(engine);
    return window->run(options);
}

}  // namespace engine
