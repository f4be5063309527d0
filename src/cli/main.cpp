// The program: `quonterra [play]` opens the game window; `quonterra sim SCRIPT` runs a scenario
// headless; `quonterra bot --games N` plays whole games headless.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>
#include <engine/app/Engine.hpp>
#include <engine/app/WindowHost.hpp>
#include <engine/platform/DataFolder.hpp>
#include <game/scenes/GameSetup.hpp>

#include "Bot.hpp"
#include "GameDriver.hpp"
#include "Scenario.hpp"

namespace {

struct CommonOptions {
    std::uint64_t seed = 0x5eed;
    std::string dataDir;
};

void addCommonOptions(CLI::App& app, CommonOptions& common) {
    app.add_option("--seed", common.seed, "Seed of the random source");
    app.add_option("--data-dir", common.dataDir, "Folder that keeps the player's progress");
}

cli::GameDriver::Options driverOptions(const CommonOptions& common) {
    cli::GameDriver::Options options;
    options.seed = common.seed;
    if (!common.dataDir.empty()) {
        options.dataFolder = common.dataDir;
    }
    return options;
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

int sim(const CommonOptions& common, const std::string& script) {
    std::string text;
    if (script == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        std::ifstream in(script, std::ios::binary);
        if (!in) {
            std::cerr << "quonterra: cannot read the scenario '" << script << "'\n";
            return 2;
        }
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string out;
    try {
        const std::vector<cli::ScenarioCommand> commands = cli::parseScenario(text);
        cli::GameDriver driver(driverOptions(common));
        cli::runScenario(commands, driver, out);
    } catch (const cli::ScenarioError& error) {
        std::cout << out << std::flush;
        std::cerr << error.what() << "\n";
        return 2;
    }
    std::cout << out << std::flush;
    return 0;
}

int bot(const CommonOptions& common, int games) {
    try {
        cli::GameDriver driver(driverOptions(common));
        std::cout << cli::playGames(driver, games).line() << std::endl;
    } catch (const cli::DriverError& error) {
        std::cerr << "quonterra: bot: " << error.what() << "\n";
        return 2;
    }
    return 0;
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

    CLI::App* simCommand = app.add_subcommand("sim", "Run a scenario script headless ('-': stdin)");
    std::string script;
    simCommand->add_option("script", script, "The scenario file, or - for standard input")
        ->required();
    addCommonOptions(*simCommand, common);

    CLI::App* botCommand = app.add_subcommand("bot", "Play whole games headless");
    int games = 1;
    botCommand->add_option("--games", games, "How many games to play")
        ->required()
        ->check(CLI::Range(1, 1000000));
    addCommonOptions(*botCommand, common);
    app.require_subcommand(0, 1);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }
    if (simCommand->parsed()) {
        return sim(common, script);
    }
    if (botCommand->parsed()) {
        return bot(common, games);
    }
    if (!capture.empty() && !quitAfter) {
        std::cerr << "quonterra: --capture needs --quit-after\n";
        return 2;
    }
    return play(common, capture, quitAfter);
}
