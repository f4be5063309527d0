#include <chrono>
#include <system_error>

#include <engine/app/Engine.hpp>
#include <engine/audio/AudioBackend.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <engine/audio/null/NullAudioBackend.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/Resources.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/platform/DataFolder.hpp>
#include <engine/platform/DeviceLanguage.hpp>
#include <engine/platform/HostBridge.hpp>
#include <engine/platform/ToastService.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/render/ScreenCapture.hpp>
#include <engine/render/null/NullRenderBackend.hpp>
#include <engine/store/FileFaults.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <engine/store/SaveFile.hpp>
#include <engine/store/StoreFlushGate.hpp>
#include <engine/tween/Tween.hpp>

namespace engine {

namespace {

std::filesystem::path dataFolderOrThrowaway(const std::optional<std::filesystem::path>& given,
                                            bool& owned) {
    owned = false;
    if (given) {
        return *given;
    }
    DataFolderResult folder = makeThrowawayDataFolder();
    if (!folder.ok()) {
        log::error(folder.error);
        return std::filesystem::temp_directory_path();
    }
    owned = true;
    return folder.path;
}
}  // namespace

// Members are destroyed in reverse order: scenes (inside the world) go before the services their
// components may still call while they are destroyed.
struct Engine::Impl {
    std::unique_ptr<RenderBackend> renderBackend;
    std::unique_ptr<AudioBackend> audioBackend;
    std::unique_ptr<HostBridge> host;
    bool ownsDataFolder = false;
    std::filesystem::path dataFolder;
    Durability durability;
    std::uint64_t dataFileWrites = 0;
    StoreFlushGate* storeFlushGate = nullptr;
    PreferenceStore preferences;
    SaveFile saveFile;
    Input input;
    AudioSystem audio;
    TweenManager tweens;
    RenderSystem renderer;
    ScreenCapture capture;
    ToastService toasts;
    World world;
    Resources resources;
    std::optional<std::string> language;
    ColorScheme colorScheme;
    std::function<std::int64_t()> utcSeconds;
    bool quitRequested = false;

    Impl(EngineConfig& config)
        : renderBackend(config.render ? std::move(config.render)
                                      : std::make_unique<NullRenderBackend>()),
          audioBackend(config.audio ? std::move(config.audio)
                                    : std::make_unique<NullAudioBackend>()),
          host(config.host ? std::move(config.host) : std::make_unique<RecordingHostBridge>()),
          dataFolder(dataFolderOrThrowaway(config.dataFolder, ownsDataFolder)),
          durability(config.durability),
          preferences(dataFolder / "prefs.json",
                      ownsDataFolder ? Durability::Throwaway : config.durability),
          saveFile(dataFolder / "save.json",
                   ownsDataFolder ? Durability::Throwaway : config.durability),
          audio(*audioBackend),
          renderer(*renderBackend, config.assetsFolder),
          capture(*renderBackend, dataFolder),
          resources(config.assetsFolder, world.routines),
          language(std::move(config.language)),
          colorScheme(config.colorScheme),
          utcSeconds(std::move(config.utcSeconds)) {
        world.reseed(config.seed);
    }
};

Engine::Engine(EngineConfig config) : impl_(std::make_unique<Impl>(config)) {}

Engine::~Engine() {
    const bool owned = impl_->ownsDataFolder;
    const std::filesystem::path folder = impl_->dataFolder;
    {
        // Components run their onDestroy in their own engine, with its services still there.
        ContextScope scope(ownContext);
        impl_->world.scenes.destroyAll();
        impl_.reset();
    }
    if (owned) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

World& Engine::world() {
    return impl_->world;
}
Input& Engine::input() {
    return impl_->input;
}
AudioSystem& Engine::audio() {
    return impl_->audio;
}

TweenManager& Engine::tweens() {
    return impl_->tweens;
}
Resources& Engine::resources() {
    return impl_->resources;
}
RenderSystem& Engine::renderer() {
    return impl_->renderer;
}
RenderBackend& Engine::renderBackend() {
    return *impl_->renderBackend;
}
AudioBackend& Engine::audioBackend() {
    return *impl_->audioBackend;
}
HostBridge& Engine::host() {
    return *impl_->host;
}
ScreenCapture& Engine::screenCapture() {
    return impl_->capture;
}
ToastService& Engine::toasts() {
    return impl_->toasts;
}
PreferenceStore& Engine::preferences() {
    return impl_->preferences;
}
SaveFile& Engine::saveFile() {
    return impl_->saveFile;
}
const std::filesystem::path& Engine::dataFolder() const {
    return impl_->dataFolder;
}

std::string Engine::deviceLanguage() const {
    return impl_->language ? *impl_->language : ::engine::deviceLanguage();
}

std::int64_t Engine::utcSecondsNow() const {
    if (impl_->utcSeconds) {
        return impl_->utcSeconds();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Engine::setUtcClock(std::function<std::int64_t()> clock) {
    impl_->utcSeconds = std::move(clock);
}

ColorScheme Engine::colorScheme() const {
    return impl_->colorScheme;
}

void Engine::setScreenSize(int pixelWidth, int pixelHeight) {
    impl_->renderer.setScreenSize(pixelWidth, pixelHeight);
}

void Engine::setSafeInsets(const Screen::SafeInsets& insets) {
    impl_->renderer.setSafeInsets(insets);
}

bool Engine::dataFolderLasts() const {
    return !impl_->ownsDataFolder;
}

std::optional<std::string> Engine::writeDataFile(std::string_view name,
                                                 const nlohmann::json& value) {
    if (impl_->ownsDataFolder) {
        return std::nullopt;
    }
    std::optional<std::string> failure =
        writeJsonFileAtomically(impl_->dataFolder / name, value, impl_->durability);
    if (!failure) {
        ++impl_->dataFileWrites;
    }
    return failure;
}

void Engine::flushStores() {
    Impl& e = *impl_;
    if (!e.storeFlushGate || e.storeFlushGate->beforeStoresFlush()) {
        e.preferences.flush();
        e.saveFile.flush();
    }
    if (e.storeFlushGate) {
        e.storeFlushGate->afterStoresFlush();
    }
}

void Engine::setStoreFlushGate(StoreFlushGate* gate) {
    impl_->storeFlushGate = gate;
}

bool Engine::removeDataFile(std::string_view name, std::string& error) {
    const std::filesystem::path file = impl_->dataFolder / name;
    std::error_code failed;
    if (const int injected = FileFaults::before(FileFaults::Operation::Remove, file);
        injected != 0) {
        failed.assign(injected, std::generic_category());
    } else if (std::filesystem::remove(file, failed)) {
        ++impl_->dataFileWrites;
    }
    if (failed) {
        error = "cannot remove " + file.string() + ": " + failed.message();
        return false;
    }
    return true;
}

std::uint64_t Engine::dataFolderWrites() const {
    return impl_->preferences.writes() + impl_->saveFile.writes() + impl_->dataFileWrites;
}

int Engine::targetFrameRate() const {
    return impl_->world.time.targetFrameRate;
}
double Engine::gameTime() const {
    return impl_->world.time.time;
}

void Engine::requestQuit() {
    impl_->quitRequested = true;
}
bool Engine::quitRequested() const {
    return impl_->quitRequested;
}

// The frame, in order:
//   1. advance time (the host hands in dt: fixed 1/60 s headless, measured and capped in a window)
//   2. read input (fold the events queued since the last frame), then let the host bridge finish
//      what it waited for off the main thread
//   3. start() of components new since the last frame
//   4. update() of every active component, in creation order
//   5. resume routines waiting for the next frame, for seconds or for a condition
//   6. step tweens
//   7. lateUpdate()
//   8. draw, then take the screen captures asked for until then (of the frame just drawn; one
//      asked for later in this frame is taken after the next frame's draw)
//   9. resume routines waiting for the end of the frame
//  10. end-of-frame destruction, then scene changes
//  11. write the stores if anything changed this frame, once the store flush gate has written its
//      own file and lets them (those of the engine's own throwaway folder write once, as the
//      engine goes)
void Engine::frame(double dt) {
    ContextScope scope(ownContext);
    Impl& e = *impl_;
    Time& time = e.world.time;
    time.deltaTime = dt;
    time.time += dt;
    ++time.frameCount;

    SceneManager& scenes = e.world.scenes;
    e.world.routines.beginFrame(time.frameCount, time.time);
    scenes.beginFrame(time.time);
    e.input.beginFrame();
    e.host->update();
    scenes.runStarts();
    scenes.runUpdates();
    e.world.routines.resumeFrameWaits();
    e.tweens.step(dt);
    scenes.runLateUpdates();
    e.renderer.draw();
    e.capture.takePending();
    e.world.routines.resumeEndOfFrameWaits();
    scenes.endOfFrame(time.time);
    if (!e.ownsDataFolder) {
        flushStores();
    }
}

}  // namespace engine
