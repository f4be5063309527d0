// The engine instance: owns the backends and every engine service, and runs one frame at a time.
// Hosts (the window, the headless runner, later a browser loop) call frame(dt); the engine never
// owns the loop. Exactly one Engine exists at a time; components reach it through
// Engine::current().
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include <engine/audio/AudioBackend.hpp>
#include <engine/core/Current.hpp>
#include <engine/platform/HostBridge.hpp>
#include <engine/render/RenderBackend.hpp>
#include <engine/store/JsonFile.hpp>

namespace engine {

class AudioSystem;
class Input;
class PreferenceStore;
class RenderSystem;
class Resources;
class SaveFile;
class TweenManager;
class World;

struct EngineConfig {
    std::unique_ptr<RenderBackend> render;  // the null backend when empty
    std::unique_ptr<AudioBackend> audio;    // the null backend when empty
    std::unique_ptr<HostBridge> host;       // a recording bridge when empty
    // Where the stores live; a fresh temporary folder (removed with the engine) when empty.
    std::optional<std::filesystem::path> dataFolder;
    Durability durability = Durability::Durable;
    std::filesystem::path assetsFolder = QUONTERRA_ASSETS_DIR;
    std::uint64_t seed = 0x5eed;
};

class Engine : public Current<Engine> {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();

    World& world();
    Input& input();
    TweenManager& tweens();
    AudioSystem& audio();
    Resources& resources();
    RenderSystem& renderer();
    RenderBackend& renderBackend();
    AudioBackend& audioBackend();
    HostBridge& host();
    PreferenceStore& preferences();
    SaveFile& saveFile();
    const std::filesystem::path& dataFolder() const;

    // The size of the drawing surface in pixels; hosts set it before each frame.
    void setScreenSize(int pixelWidth, int pixelHeight);

    // Runs one frame of dt seconds in the documented frame order.
    void frame(double dt);

    // The frame rate the game asked for (the window host paces itself to it).
    int targetFrameRate() const;
    // Seconds of game time since the engine started.
    double gameTime() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
