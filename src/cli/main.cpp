// The program: `quonterra [play]` opens the game window.
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <engine/app/Engine.hpp>
#include <engine/app/WindowHost.hpp>
#include <engine/platform/DataFolder.hpp>
#include <game/scenes/GameSetup.hpp>

namespace {

struct CommonOptions {
    std::uint64_t seed = 0x5eed;
    std::string dataDir;
};

void addCommonOptions(CLI::App& app, CommonOptions& common) {
    app.add_option("--seed", common.seed, "Seed of the random source");
    app.add_option("--data-dir", common.dataDir, "Folder that keeps the player's progress");
}

int play(const CommonOptions& common, const std::string& capture, std::optional<double> quitAfter) {
    const engine::DataFolderResult folder = engine::resolveDataFolder(common.dataDir);
    if (!folder.ok()) {
        std::cerr << "quonterra: " << folder.error << "\n";
        return 2;
    }
    engine::WindowOptions window;
    if (!capture.empty()) {
        window.capturePath = capture;
    }
    window.quitAfterSeconds = quitAfter;

    engine::EngineConfig config;
    config.dataFolder = folder.path;
    config.seed = common.seed;
    std::unique_ptr<game::GameSetup> setup;
    return engine::runWindow(window, std::move(config), [&setup](engine::Engine& engine) {
        setup = std::make_unique<game::GameSetup>(engine);
        setup->boot();
    });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Quonterra: drag dice onto a 5 x 5 board; three equal dice merge."};
    app.set_version_flag("--version", std::string("quonterra ") + QUONTERRA_VERSION);
    CommonOptions common;
    addCommonOptions(app, common);

    CLI::App* playCommand = app.add_subcommand("play", "Open the game window (the default)");
    std::string capture;
    std::optional<double> quitAfter;
    playCommand->add_option("--capture", capture,
                            "Save what the window shows as a PNG when --quit-after is reached");
    playCommand->add_option("--quit-after", quitAfter, "Quit after this many seconds of game time")
        ->check(CLI::PositiveNumber);
    addCommonOptions(*playCommand, common);
    app.require_subcommand(0, 1);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }
    if (!capture.empty() && !quitAfter) {
        std::cerr << "quonterra: --capture needs --quit-after\n";
        return 2;
    }
    return play(common, capture, quitAfter);
}
