// The browser program: the game behind its start-up screens, with the assets the page packed at
// /assets and the player's progress in /data, which the page keeps in the browser's storage.
// The page's address may ask for what `play` takes on the command line: `?seed=N`, `?skip-intro`
// and `?theme=light|dark|system` (the page passes them on as arguments); the page adds
// `--another-copy` when another tab of the game already keeps the progress.
// The page tells the program when the next build of the page is ready (quonterra_update_ready),
// which the game says with a toast, and hands it the browser's Back while the game has a popup up
// that Back closes (quonterra_back, in the browser host); the game tells the page when that
// changes (Module.page.backCloses), and the page keeps a history entry for it meanwhile.
#include <memory>
#include <string>
#include <string_view>

#include <emscripten/emscripten.h>

#include <engine/core/Log.hpp>
#include <engine/core/UserText.hpp>
#include <engine/platform/ColorScheme.hpp>
#include <game/scenes/GameSettings.hpp>
#include <game/scenes/GameSetup.hpp>
#include <game/shared/LanguageHelper.hpp>
#include <platform/browser/BrowserHost.hpp>

namespace {

struct PageOptions {
    std::uint64_t seed = engine::EngineConfig{}.seed;
    bool skipIntro = false;
    bool anotherCopy = false;  // another tab of the game keeps the progress
    engine::ColorSchemeChoice theme = engine::ColorSchemeChoice::system;
};

// Unknown or malformed arguments are logged and left out: the game starts as it would without.
PageOptions readArguments(int argc, char** argv) {
    PageOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--skip-intro") {
            options.skipIntro = true;
        } else if (argument == "--another-copy") {
            options.anotherCopy = true;
        } else if (argument == "--seed" && i + 1 < argc) {
            const engine::Parsed<std::uint64_t> seed = engine::parseSeed(argv[++i]);
            if (seed.error.empty()) {
                options.seed = seed.value;
            } else {
                engine::log::warning("seed: " + seed.error + "; the default seed is used");
            }
        } else if (argument == "--theme" && i + 1 < argc) {
            const engine::Parsed<engine::ColorSchemeChoice> theme =
                engine::parseColorSchemeChoice(argv[++i]);
            if (theme.error.empty()) {
                options.theme = theme.value;
            } else {
                engine::log::warning("theme: " + theme.error + "; the system's is used");
            }
        } else {
            engine::log::warning("unknown page argument " + engine::quoted(argument) + "; ignored");
        }
    }
    return options;
}

}  // namespace

// Called by the page (once the first frame is drawn) when its service worker has the next build.
extern "C" EMSCRIPTEN_KEEPALIVE void quonterra_update_ready() {
    engine::Engine::current().host().toast(game::LanguageHelper::GetString(
        "update_ready", "A new version is ready: it starts next time."));
}

int main(int argc, char** argv) {
    const PageOptions options = readArguments(argc, argv);
    const std::filesystem::path assets = "/assets";
    game::SettingsLoad settings = game::loadGameSettings(game::builtInSettingsFile(assets));
    for (const std::string& warning : settings.warnings) {
        engine::log::warning(warning);
    }
    if (!settings.ok()) {
        engine::log::error(settings.error);
        return 1;
    }
    engine::EngineConfig config;
    config.assetsFolder = assets;
    // A second tab keeps its stores in a throwaway folder, as a second program does: nothing of
    // the first one's progress is read or written.
    if (!options.anotherCopy) {
        config.dataFolder = "/data";
    }
    config.seed = options.seed;
    config.colorScheme = engine::resolveColorScheme(options.theme);
    // The start-up in steps, so that no task keeps the page busy long: the game's setup, its
    // pictures one at a time, then the boot. The page shows its own splash meanwhile, so the
    // splash's logo needs no fade-in. Kept for the page's life: the loop outlives main().
    static std::unique_ptr<game::GameSetup> setup;
    const game::GameSetup::StartAt at =
        options.skipIntro ? game::GameSetup::StartAt::Game : game::GameSetup::StartAt::Splash;
    // The notice of another tab shows every picture.
    const game::GameSetup::StartAt painted =
        options.anotherCopy ? game::GameSetup::StartAt::Game : at;
    constexpr float kPaintingShare = 0.9f;  // of the start-up's time, about
    return engine::runBrowser(
        std::move(config), [options, at, painted,
                            gameSettings = std::move(settings.settings)](engine::Engine& engine) {
            if (!setup) {
                setup = std::make_unique<game::GameSetup>(engine, gameSettings);
                return 0.0f;
            }
            if (setup->paintAhead(painted)) {
                return kPaintingShare * setup->paintedAhead(painted);
            }
            setup->resumeKeptGame(true);
            setup->logoAlreadyShown(true);
            if (options.anotherCopy) {
                setup->bootNotice(game::OtherCopy::Tab);
            } else {
                setup->boot(at);
            }
            return 1.0f;
        });
}
