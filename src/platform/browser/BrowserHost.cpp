#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/input/Input.hpp>
#include <platform/browser/BrowserHost.hpp>
#include <platform/browser/BrowserHostBridge.hpp>
#include <platform/gles/GlesRenderBackend.hpp>
#include <platform/openal/OpenAlAudioBackend.hpp>

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kMaxFrameSeconds = 0.1;
// Mouse events that follow a touch within this time are the browser's copies of it.
constexpr double kTouchEchoMilliseconds = 800;

// The page's helpers (page.js).
EM_JS(void, pageNoWebGl, (), { Module.page.noWebGl(); });
EM_JS(void, pageFirstFrameDrawn, (), { Module.page.firstFrameDrawn(); });
EM_JS(void, pageSaveStorage, (), { Module.page.saveStorage(); });
// Runs quonterra_startup_continue in a task of its own, at once after the tasks waiting.
EM_JS(void, pageContinueSoon, (), { Module.page.continueSoon(); });
EM_JS(void, pageStartupProgress, (float done), { Module.page.startupProgress(done); });
// The page's safe-area insets in the canvas's pixels: left, right, bottom, top.
EM_JS(void, pageSafeInsets, (float* out), { HEAPF32.set(Module.page.safeInsets, out >> 2); });
// A point in the page's CSS pixels (from its top-left) as the canvas's pixels from its
// bottom-left, which is how the engine takes the pointer.
EM_JS(void, pageToCanvasPixels, (double x, double y, float* out), {
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    const across = box.width > 0 ? canvas.width / box.width : 1;
    const down = box.height > 0 ? canvas.height / box.height : 1;
    HEAPF32[out >> 2] = (x - box.left) * across;
    HEAPF32[(out >> 2) + 1] = canvas.height - (y - box.top) * down;
});

glm::vec2 canvasPixels(double clientX, double clientY) {
    float point[2] = {0, 0};
    pageToCanvasPixels(clientX, clientY, point);
    return {point[0], point[1]};
}

std::optional<Key> keyFor(std::string_view code) {
    static constexpr std::pair<std::string_view, Key> keys[] = {
        {"KeyA", Key::A},         {"KeyB", Key::B},
        {"KeyC", Key::C},         {"KeyD", Key::D},
        {"KeyO", Key::O},         {"KeyP", Key::P},
        {"KeyR", Key::R},         {"KeyS", Key::S},
        {"Space", Key::Space},    {"Escape", Key::Escape},
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},     {"ArrowDown", Key::Down},
        {"Enter", Key::Enter},    {"NumpadEnter", Key::Enter},
    };
    for (const auto& [name, key] : keys) {
        if (code == name) {
            return key;
        }
    }
    return std::nullopt;
}

// What lives as long as the page: the engine and what the page's events need to reach it.
struct BrowserSession {
    std::unique_ptr<Engine> engine;
    double lastFrame = 0;
    bool shown = false;
    bool quitTold = false;
    std::uint64_t dataFolderWrites = 0;
    long touch = -1;  // the finger that is the pointer; -1 for none
    double touchEndedAt = -1e9;
    bool mouseHeld = false;
    glm::vec2 pointer{0, 0};

    Input& input() { return engine->input(); }
    bool touchEcho() const {
        return touch >= 0 || emscripten_get_now() - touchEndedAt < kTouchEchoMilliseconds;
    }
    void press(glm::vec2 at) {
        pointer = at;
        input().pushPointerButton(true, at);
    }
    void move(glm::vec2 at) {
        pointer = at;
        input().pushPointerMove(at);
    }
    void release(glm::vec2 at) {
        pointer = at;
        input().pushPointerButton(false, at);
    }
};

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& session = *static_cast<BrowserSession*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) {
            continue;
        }
        const glm::vec2 at = canvasPixels(point.clientX, point.clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (session.touch < 0 && !session.mouseHeld) {
                session.touch = point.identifier;
                session.press(at);
            }
        } else if (point.identifier == session.touch) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                session.move(at);
            } else {  // ended, or cancelled by the browser: the finger is gone either way
                session.release(at);
                session.touch = -1;
                session.touchEndedAt = emscripten_get_now();
            }
        }
    }
    return EM_TRUE;  // no scrolling, zooming or copied mouse events
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& session = *static_cast<BrowserSession*>(data);
    if (session.touchEcho()) {
        return EM_FALSE;
    }
    const glm::vec2 at = canvasPixels(event->clientX, event->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button != 0) {
                return EM_FALSE;
            }
            session.mouseHeld = true;
            session.press(at);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button != 0 || !session.mouseHeld) {
                return EM_FALSE;
            }
            session.mouseHeld = false;
            session.release(at);
            return EM_FALSE;
        default:
            session.move(at);
            return EM_FALSE;
    }
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void* data) {
    const std::optional<Key> key = keyFor(event->code);
    if (!key || event->repeat) {
        return key ? EM_TRUE : EM_FALSE;
    }
    static_cast<BrowserSession*>(data)->input().pushKey(*key);
    return EM_TRUE;  // Space would scroll the page
}

void frame(void* data) {
    auto& session = *static_cast<BrowserSession*>(data);
    Engine& engine = *session.engine;
    const double now = emscripten_get_now();
    const double dt = std::clamp((now - session.lastFrame) / 1000.0, 0.0, kMaxFrameSeconds);
    session.lastFrame = now;

    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    if (width <= 0 || height <= 0) {
        return;
    }
    engine.setScreenSize(width, height);
    float insets[4] = {0, 0, 0, 0};
    pageSafeInsets(insets);
    engine.setSafeInsets({insets[0], insets[1], insets[2], insets[3]});
    engine.frame(dt);
    if (engine.quitRequested() && !std::exchange(session.quitTold, true)) {
        log::info("a page cannot be quit; the game goes on");
    }
    // The data folder's files were written in memory; the page copies them into the browser's
    // storage.
    // The first frame saves too, for files a broken store moved aside as it loaded.
    if (const std::uint64_t writes = engine.dataFolderWrites();
        writes != session.dataFolderWrites || !session.shown) {
        session.dataFolderWrites = writes;
        pageSaveStorage();
    }
    if (!std::exchange(session.shown, true)) {
        pageFirstFrameDrawn();
    }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    auto& session = *static_cast<BrowserSession*>(data);
    if (event->hidden) {
        // A finger or button held as the page goes is let go there.
        if (session.touch >= 0 || session.mouseHeld) {
            session.release(session.pointer);
            session.touch = -1;
            session.mouseHeld = false;
        }
        session.input().pushFocus(false);
        // A hidden page gets no more frames: this one opens the pause window and stores what
        // pausing stores, in case the page is closed before it is shown again.
        frame(data);
    } else {
        session.input().pushFocus(true);
        session.lastFrame = emscripten_get_now();
        // The browser may have dropped the canvas's picture while the page was hidden.
        session.engine->renderBackend().forgetPicture();
    }
    return EM_FALSE;
}

void listen(BrowserSession& session) {
    void* data = &session;
    emscripten_set_touchstart_callback(kCanvas, data, false, onTouch);
    emscripten_set_touchmove_callback(kCanvas, data, false, onTouch);
    emscripten_set_touchend_callback(kCanvas, data, false, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, data, false, onTouch);
    emscripten_set_mousedown_callback(kCanvas, data, false, onMouse);
    // Moves and releases outside the canvas still belong to a drag begun on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, false, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, false, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, false, onKey);
    emscripten_set_visibilitychange_callback(data, false, onVisibility);
}

// The start-up under way: what the next task goes on with.
struct Startup {
    enum class Stage { sound, engine, steps };
    Stage stage = Stage::sound;
    EngineConfig config;
    StartupStep step;
    BrowserSession* session = nullptr;
};
std::unique_ptr<Startup> startup;

// Makes the sound backend, then the engine, then runs one step of the start-up a task; after the
// last, the frames begin.
void continueStartup() {
    if (!startup) {
        return;
    }
    switch (startup->stage) {
        case Startup::Stage::sound:
            // Opening the sound device makes the page's audio context, which takes long enough
            // to have a task of its own.
            startup->config.audio = createOpenAlAudioBackend();
            startup->stage = Startup::Stage::engine;
            pageContinueSoon();
            return;
        case Startup::Stage::engine: {
            startup->config.host = std::make_unique<BrowserHostBridge>();
            // The page keeps the session until it is closed.
            startup->session = new BrowserSession;
            Engine& engine =
                *(startup->session->engine = std::make_unique<Engine>(std::move(startup->config)));
            int width = 0, height = 0;
            emscripten_get_canvas_element_size(kCanvas, &width, &height);
            engine.setScreenSize(std::max(width, 1), std::max(height, 1));
            startup->stage = Startup::Stage::steps;
            pageContinueSoon();
            return;
        }
        case Startup::Stage::steps:
            break;
    }
    BrowserSession& session = *startup->session;
    const float done = startup->step(*session.engine);
    pageStartupProgress(std::clamp(done, 0.0f, 1.0f));
    if (done < 1.0f) {
        pageContinueSoon();
        return;
    }
    startup.reset();
    listen(session);
    session.lastFrame = emscripten_get_now();
    emscripten_set_main_loop_arg(frame, &session, 0, false);
}

}  // namespace

int runBrowser(EngineConfig config, StartupStep step) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = true;  // orders the opaque pass
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // The backend uses no extension; enabling them all would only lengthen the start.
    attributes.enableExtensionsByDefault = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        log::error("cannot draw: this browser offers no WebGL");
        pageNoWebGl();
        return 1;
    }
    // WebGL clears the canvas after each frame it shows: the backend keeps its own picture, and
    // a frame that leaves the canvas untouched keeps showing the last one.
    config.render = GlesRenderBackend::create({.newTexturesZeroed = true});
    if (!config.render) {
        pageNoWebGl();
        return 1;
    }
    startup = std::make_unique<Startup>();
    startup->config = std::move(config);
    startup->step = std::move(step);
    pageContinueSoon();
    return 0;
}

}  // namespace engine

// Called by the page (Module.page.continueSoon) for the start-up's next step.
extern "C" EMSCRIPTEN_KEEPALIVE void quonterra_startup_continue() {
    engine::continueStartup();
}

// Called by the page (page.js) on the browser's Back while it keeps a history entry for the game
// (BrowserHostBridge::setBackCloses): the game takes it as the platform's back request.
extern "C" EMSCRIPTEN_KEEPALIVE void quonterra_back() {
    if (engine::Engine::exists()) {
        engine::Engine::current().input().pushBack();
    }
}
