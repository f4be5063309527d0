// The engine instance: owns the backends, every engine service and the Context that holds its
// objects, and runs one frame at a time. Hosts (the desktop window, the browser's animation loop
// and the headless runs of sim and bot) call frame(dt); the engine never owns the loop.
//
// Several engines may live in one process without seeing each other. An engine becomes the
// active one when it is made (and gives that back when it goes), and is active while its frame
// runs and while it shuts down; components reach the active engine through Engine::current().
// Code that builds into an engine's scenes outside its frames, while another engine has become
// active since, makes it active first with activate().
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <engine/audio/AudioBackend.hpp>
#include <engine/core/Context.hpp>
#include <engine/core/Current.hpp>
#include <engine/platform/ColorScheme.hpp>
#include <engine/platform/HostBridge.hpp>
#include <engine/render/RenderBackend.hpp>
#include <engine/render/Screen.hpp>
#include <engine/store/JsonFile.hpp>

namespace engine {

class AudioSystem;
class Input;
class PreferenceStore;
class RenderSystem;
class Resources;
class SaveFile;
class ScreenCapture;
class StoreFlushGate;
class ToastService;
class TweenManager;
class World;

struct EngineConfig {
    std::unique_ptr<RenderBackend> render;  // the null backend when empty
    std::unique_ptr<AudioBackend> audio;    // the null backend when empty
    std::unique_ptr<HostBridge> host;       // a recording bridge when empty
    // Where the stores live. When empty, a fresh temporary folder that goes with the engine: its
    // stores keep their changes in memory and write them once, as the engine goes, without the
    // flushes to disk, instead of at the end of each frame that changed them.
    std::optional<std::filesystem::path> dataFolder;
    Durability durability = Durability::Durable;
    std::filesystem::path assetsFolder = QUONTERRA_ASSETS_DIR;
    std::uint64_t seed = 0x5eed;
    // The device language's name (one of engine::languageNames()) in place of the locale's.
    std::optional<std::string> language;
    // The look the game is drawn in. Light unless the host resolved a player's or the system's
    // choice (resolveColorScheme): the headless faces stay light.
    ColorScheme colorScheme = ColorScheme::light;
    // The calendar clock: seconds since 1970-01-01 00:00 UTC. The system's when empty; tests
    // and headless runs give a fixed one.
    std::function<std::int64_t()> utcSeconds;
};

namespace detail {
// Holds the engine's context, so that it exists before the engine's services register with it.
struct EngineContext {
    Context ownContext;
};
}  // namespace detail

class Engine : private detail::EngineContext, public Current<Engine> {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();

    // Makes this engine the active one until the returned scope ends.
    ContextScope activate() { return ContextScope(ownContext); }

    World& world();
    Input& input();
    TweenManager& tweens();
    AudioSystem& audio();
    Resources& resources();
    RenderSystem& renderer();
    RenderBackend& renderBackend();
    AudioBackend& audioBackend();
    HostBridge& host();
    ScreenCapture& screenCapture();
    ToastService& toasts();
    PreferenceStore& preferences();
    SaveFile& saveFile();
    const std::filesystem::path& dataFolder() const;
    // Whether the data folder outlives the engine (it was given, not made for it): files other
    // than the stores, such as the game in progress, are worth writing only then.
    bool dataFolderLasts() const;
    // Replaces the data folder's file `name` by `value` by the stores' rules
    // (writeJsonFileAtomically, with the engine's durability); does nothing for a folder that
    // does not last. Returns why the write failed.
    [[nodiscard]] std::optional<std::string> writeDataFile(std::string_view name,
                                                           const nlohmann::json& value);
    // Removes the data folder's file `name` if it is there; false (and the reason in `error`)
    // when it is there and cannot be removed.
    bool removeDataFile(std::string_view name, std::string& error);
    // Writes the stores now as the end of a frame does (through the gate), for changes made after
    // the last frame.
    void flushStores();
    // The one gate asked before the stores are written at the end of each frame (nullptr for
    // none); its owner clears it before it goes.
    void setStoreFlushGate(StoreFlushGate* gate);
    // How many times the data folder's files have been written or removed (the stores' and the
    // others): a host whose files need a further step to last (the browser's storage) takes it
    // when this changes.
    std::uint64_t dataFolderWrites() const;
    // The device language the game uses: the configured override, else the locale's.
    std::string deviceLanguage() const;
    // The look the game is drawn in (EngineConfig::colorScheme).
    ColorScheme colorScheme() const;
    // The calendar clock's reading now (EngineConfig::utcSeconds): for what depends on the day,
    // never for timing, which goes by the frames' time.
    std::int64_t utcSecondsNow() const;
    // Replaces the calendar clock (the system's when empty), for tests that turn the day.
    void setUtcClock(std::function<std::int64_t()> clock);

    // The size of this engine's drawing surface in pixels; hosts set it before each frame.
    void setScreenSize(int pixelWidth, int pixelHeight);
    // The insets of that surface the interface keeps clear of (a phone's notch and home bar),
    // in its pixels; hosts that know of none leave them at zero.
    void setSafeInsets(const Screen::SafeInsets& insets);

    // Runs one frame of dt seconds in the documented frame order.
    void frame(double dt);

    // The frame rate the game asked for (the window host paces itself to it).
    int targetFrameRate() const;
    // Seconds of game time since the engine started.
    double gameTime() const;

    // Asks the host to stop: the window host ends its loop after the frame in which this was
    // asked; the headless runners, which end with their script or their games, ignore it.
    void requestQuit();
    bool quitRequested() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
