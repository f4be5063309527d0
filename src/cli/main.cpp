// The program: `quonterra [play]` opens the game window (with --script, a scenario plays in it);
// `quonterra sim SCRIPT` runs a scenario headless; `quonterra bot --games N` plays whole games
// headless, in the scene or, with --core, on the rules alone; `quonterra replay FILE` checks a
// replay on the rules. Bad arguments exit with 2.
#include <cstdint>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <engine/app/Engine.hpp>
#include <engine/core/UserText.hpp>
#include <engine/platform/AssetsFolder.hpp>
#include <engine/platform/ColorScheme.hpp>
#include <engine/platform/DeviceLanguage.hpp>
#include <game/scenes/GameSettings.hpp>
#include <game/scenes/GameSetup.hpp>
#include <platform/desktop/DataFolderLock.hpp>
#include <platform/desktop/WindowHost.hpp>
#include <platform/desktop/XdgDataFolder.hpp>
#include <rules/Daily.hpp>

#include "CaptureFile.hpp"
#include "CoreBot.hpp"
#include "HeadlessRuns.hpp"
#include "ReplayCommand.hpp"
#include "WindowScript.hpp"

namespace {

// Game time a window run may be asked to last before it quits: a day.
constexpr double kMaxQuitAfterSeconds = 86400.0;
// Small enough that the parsed count can be cast to int without loss.
constexpr long long kMaxGames = 1000000;
// The window's width and height in screen coordinates that --size accepts.
constexpr long long kMinWindowSide = 64;
constexpr long long kMaxWindowSide = 16384;

// One object is bound to the program and to play, sim and bot alike, so an option may stand before
// or after the command and lands in the same field. An empty string means the option was not
// given. The texts that have a check are parsed again where their value is needed.
struct CommonOptions {
    std::string seed;
    std::string dataDir;
    std::string assets;
    std::string settings;
    std::string language;
    // The window's look: light, dark or system (the default). It applies to `play` alone.
    std::string theme;
};

// What --lang accepts: the language names the game's language files are named after.
engine::Parsed<std::string> parseLanguage(const std::string& text) {
    // An empty error marks success, here as in the other parse functions; checkedBy relies on
    // that.
    engine::Parsed<std::string> result;
    if (engine::isLanguageName(text)) {
        result.value = text;
        return result;
    }
    std::string names;
    for (const std::string_view name : engine::languageNames()) {
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    result.error = "expected a language name (" + names + "), got " + engine::quoted(text);
    return result;
}

// What --size accepts: WIDTHxHEIGHT, each a whole number of screen coordinates.
engine::Parsed<std::pair<int, int>> parseWindowSize(const std::string& text) {
    engine::Parsed<std::pair<int, int>> result;
    // The split is at the first x, so "540x960x2" hands "960x2" to the height's parser.
    const std::size_t cross = text.find('x');
    const std::string range =
        std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide);
    if (cross != std::string::npos) {
        const engine::Parsed<long long> width =
            engine::parseWholeNumber(text.substr(0, cross), kMinWindowSide, kMaxWindowSide);
        const engine::Parsed<long long> height =
            engine::parseWholeNumber(text.substr(cross + 1), kMinWindowSide, kMaxWindowSide);
        // A missing x, a side that is no number and a side out of range all end in the one message
        // below: "63x960" is refused because 63 is under the minimum of 64.
        if (width.ok() && height.ok()) {
            // Both values are at most 16384 here, so the casts cannot overflow.
            result.value = {static_cast<int>(width.value), static_cast<int>(height.value)};
            return result;
        }
    }
    result.error =
        "expected WIDTHxHEIGHT, each " + range + " (e.g. 540x960), got " + engine::quoted(text);
    return result;
}

// What --daily accepts: a date as YYYY-MM-DD that the calendar has.
engine::Parsed<rules::Date> parseDailyDate(const std::string& text) {
    engine::Parsed<rules::Date> result;
    const rules::DateRead read = rules::parseDate(text);
    // The calendar's own complaint is kept and the given text added to it, quoted.
    if (read.date) {
        result.value = *read.date;
    } else {
        result.error = read.problem + ", got " + engine::quoted(text);
    }
    return result;
}

// A CLI11 check from one of our rules: the rule's message is what the user reads.
template <class Rule>
CLI::Validator checkedBy(Rule rule) {
    // CLI11 takes an empty string from a check as a pass and any other text as the error. The
    // parsed value is dropped here, which is why run() and its helpers parse the same text again
    // and use .value without asking ok(). The rule is copied into the validator, so it may be a
    // temporary.
    return CLI::Validator([rule](const std::string& text) { return rule(text).error; }, "");
}

// Called once for the program and once each for play, sim and bot. The replay command is left out,
// as it uses none of these options. Options with a check are refused during parsing; folders and
// files are looked at later.
void addCommonOptions(CLI::App& app, CommonOptions& common) {
    app.add_option("--seed", common.seed, "Seed of the random source (0 to 2^64 - 1)")
        ->type_name("N")
        ->check(checkedBy(engine::parseSeed));
    app.add_option("--data-dir", common.dataDir, "Folder that keeps the player's progress")
        ->type_name("DIR");
    app.add_option("--assets", common.assets, "Folder of the game's assets (texts, fonts)")
        ->type_name("DIR");
    app.add_option("--settings", common.settings,
                   "Settings read over the built-in settings.json (links, ads)")
        ->type_name("FILE");
    app.add_option("--lang", common.language,
                   "Device language, in place of the locale's (e.g. English, ChineseSimplified)")
        ->type_name("NAME")
        ->check(checkedBy(parseLanguage));
}

// What `play` (and the program without a command, which plays) takes besides the common options.
void addThemeOption(CLI::App& app, CommonOptions& common) {
    app.add_option("--theme", common.theme,
                   "The window's look: light, dark, or system (the default: the desktop's "
                   "light or dark preference, light when it has none)")
        ->type_name("light|dark|system")
        ->check(checkedBy(engine::parseColorSchemeChoice));
}

// CLI11's own messages echo arguments whole: cut long words and escape control bytes.
std::string readable(const std::string& message) {
    // Reading word by word also turns line breaks and runs of blanks into single spaces, so the
    // message stays on one line.
    std::istringstream words(message);
    std::string out;
    for (std::string word; words >> word;) {
        out += (out.empty() ? "" : " ") + engine::shown(word);
    }
    return out;
}

// CLI11 calls this for real errors only; --help and --version print their own text and do not come
// through here.
std::string failureMessage(const CLI::App*, const CLI::Error& error) {
    return "quonterra: " + readable(error.what()) + "\nRun with --help for more information.\n";
}

// A word left over before any command, such as a misspelt command, as the message names it:
// "unknown command 'plya'; the commands are play, sim and bot". Empty for anything else.
std::string unknownCommandMessage(const CLI::App& app) {
    // Without a filter, CLI11 returns the commands that were given, not those that exist. Once one
    // was recognised, a leftover word is not a misspelt command.
    if (!app.get_subcommands().empty()) {
        return {};
    }
    const std::vector<std::string> extras = app.remaining();
    // A leftover that starts with a dash is an unknown option, which CLI11's own message
    // describes.
    if (extras.empty() || extras.front().starts_with("-")) {
        return {};
    }
    // With a filter, the same call goes over every registered command, and this filter accepts
    // them all.
    const std::vector<const CLI::App*> commands =
        app.get_subcommands([](const CLI::App*) { return true; });
    std::string names;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // With play, sim, bot and replay, index 0 gets no separator, 1 and 2 get a comma, and 3
        // gets " and " because 3 + 1 equals the size: "play, sim, bot and replay".
        names += (i == 0                     ? ""
                  : i + 1 == commands.size() ? " and "
                                             : ", ") +
                 commands[i]->get_name();
    }
    return "quonterra: unknown command " + engine::quoted(extras.front()) + "; the commands are " +
           names + "\nRun with --help for more information.\n";
}

// What `play` is asked for besides the common options.
struct PlayOptions {
    // Empty when no picture is wanted; run() accepts a path only together with --quit-after.
    std::string capture;
    std::optional<double> quitAfter;
    bool skipIntro = false;
    std::optional<std::pair<int, int>> size;
    std::string script;  // a scenario to play in the window; "-" for standard input
};

// Without --size the defaults of WindowOptions stand. The capture path and the quitting time are
// not filled in here, because a scripted window uses neither; openWindow adds them.
engine::WindowOptions windowOptions(const PlayOptions& options) {
    engine::WindowOptions window;
    if (options.size) {
        window.width = options.size->first;
        window.height = options.size->second;
    }
    return window;
}

// The look --theme asks for (checked when parsed), the system's when it is not given.
engine::ColorScheme chosenColorScheme(const CommonOptions& common) {
    // The empty text is handled apart, so the parser sees only a text that has passed the option's
    // check.
    return engine::resolveColorScheme(common.theme.empty()
                                          ? engine::ColorSchemeChoice::system
                                          : engine::parseColorSchemeChoice(common.theme).value);
}

// Opens the window with the game, or with the notice that another copy of the game already runs
// with the data folder when `notice` is set.
int openWindow(engine::EngineConfig config, const PlayOptions& options,
               const game::GameSettings& settings, bool notice) {
    engine::WindowOptions window = windowOptions(options);
    if (!options.capture.empty()) {
        window.capturePath = options.capture;
    }
    window.quitAfterSeconds = options.quitAfter;
    // Declared outside the callback so that the game's setup lives until runWindow returns; a
    // local in the callback would be destroyed as soon as the callback ended. The captured
    // references stay valid for the same reason: runWindow is called and finishes inside this
    // function.
    std::unique_ptr<game::GameSetup> setup;
    return engine::runWindow(
        window, std::move(config), [&setup, &options, &settings, notice](engine::Engine& engine) {
            setup = std::make_unique<game::GameSetup>(engine, settings);
            // The window always asks for the kept game, while sim and bot do so only with
            // --resume. The request is made before either kind of boot.
            setup->resumeKeptGame(true);
            // The notice takes the place of the normal boot, so --skip-intro has no effect on it.
            if (notice) {
                setup->bootNotice(game::OtherCopy::Window);
            } else {
                setup->boot(options.skipIntro ? game::GameSetup::StartAt::Game
                                              : game::GameSetup::StartAt::Splash);
            }
        });
}

int play(const CommonOptions& common, const engine::AssetsFolderResult& assets,
         const game::GameSettings& settings, const PlayOptions& options) {
    // The folder is settled before anything is opened, so a bad one ends the program with a
    // message and exit code 2.
    const engine::DataFolderResult folder = engine::resolveDataFolder(common.dataDir);
    if (!folder.ok()) {
        std::cerr << "quonterra: " << folder.error << "\n";
        return 2;
    }
    engine::EngineConfig config;
    config.assetsFolder = assets.path;
    // When no seed is given, the configuration keeps its own default; the same goes for the
    // language below.
    if (!common.seed.empty()) {
        config.seed = engine::parseSeed(common.seed).value;
    }
    if (!common.language.empty()) {
        config.language = common.language;
    }
    config.colorScheme = chosenColorScheme(common);
    // Held until the window closes: a second copy of the game would overwrite this one's progress.
    const engine::DataFolderLockResult lock = engine::DataFolderLock::acquire(folder.path);
    // Tested before the general failure below, because this case opens a window with the notice as
    // well as printing the error.
    if (lock.heldElsewhere) {
        // Started from a desktop menu, nobody reads the message: the window says it too. It keeps
        // its stores in a throwaway folder, so that nothing of the other game's folder is read,
        // cleaned or written.
        std::cerr << "quonterra: " << lock.error << "\n";
        // config.dataFolder has not been set at this point, which is what keeps this run away from
        // the folder in use. The window's own exit code is ignored: the program ends with 2
        // however the notice is closed.
        openWindow(std::move(config), options, settings, true);
        return 2;
    }
    if (!lock.ok()) {
        std::cerr << "quonterra: " << lock.error << "\n";
        return 2;
    }
    // Set only now that the lock is held; moving this up would hand the folder to the notice
    // window too.
    config.dataFolder = folder.path;
    // The window runs to its end before the local lock is destroyed, so the folder stays locked
    // for the whole game.
    return openWindow(std::move(config), options, settings, false);
}

// Fills in what sim, the scene's bot and a scripted window have in common. The callers add the
// rest, such as resume, daily, screen or intro. The data folder is passed on as typed, without
// resolveDataFolder, so a run without --data-dir carries an empty path here and not the player's
// usual folder.
cli::HeadlessOptions headlessOptions(const CommonOptions& common,
                                     const engine::AssetsFolderResult& assets,
                                     const game::GameSettings& settings) {
    cli::HeadlessOptions options;
    if (!common.seed.empty()) {
        options.seed = engine::parseSeed(common.seed).value;
    }
    options.dataDir = common.dataDir;
    options.assetsFolder = assets.path;
    options.settings = settings;
    if (!common.language.empty()) {
        options.language = common.language;
    }
    return options;
}

// `bot --core`: the options that reach the scene (its data folder, a kept game, its assets,
// settings and language) have nothing to act on, and are refused rather than ignored.
int runCoreBot(const CommonOptions& common, const std::string& games, bool core, bool resume,
               bool daily, const std::string& player, const std::string& replays) {
    // Without --core, run() comes here only when --player or --replays was given, so an empty
    // player means that --replays was the one. With both given, the message is about --player.
    if (!core) {
        std::cerr << "quonterra: "
                  << (player.empty() ? "--replays needs --core (the scene's bot keeps no replays)"
                                     : "--player needs --core (the scene's bot plays greedy)")
                  << "\n";
        return 2;
    }
    // The first entry that was given is the one named: with both --data-dir and --lang, the
    // message speaks of --data-dir alone. --seed is absent because the rules-only games use it.
    const std::pair<bool, const char*> sceneOnly[] = {
        {resume, "--resume"},
        {daily, "--daily"},
        {!common.dataDir.empty(), "--data-dir"},
        {!common.assets.empty(), "--assets"},
        {!common.settings.empty(), "--settings"},
        {!common.language.empty(), "--lang"},
    };
    for (const auto& [given, name] : sceneOnly) {
        if (given) {
            std::cerr << "quonterra: --core plays on the rules alone, without the scene: " << name
                      << " does not apply\n";
            return 2;
        }
    }
    // The text passed the same check with the same limits during parsing, so the value is valid
    // and fits an int.
    const int count = static_cast<int>(engine::parseWholeNumber(games, 1, kMaxGames).value);
    // Without --seed, the default comes from HeadlessOptions, so this bot and the scene's bot
    // start from the same seed.
    const std::uint64_t seed =
        common.seed.empty() ? cli::HeadlessOptions{}.seed : engine::parseSeed(common.seed).value;
    // An empty name never reaches the parser; it stands for the greedy player.
    const cli::CorePlayer chosen =
        player.empty() ? cli::CorePlayer::greedy : cli::parseCorePlayer(player).value;
    if (!replays.empty()) {
        return cli::runCoreBotWithReplays(seed, count, chosen, replays, std::cout, std::cerr);
    }
    return cli::runCoreBot(seed, count, chosen, std::cout, std::cerr);
}

// Registers the options, parses them, refuses combinations that make no sense, then hands over to
// one command. The order matters: the rules-only bot and replay return before the assets and
// settings are looked up, because they need neither. What is left needs both, and when neither sim
// nor bot was given, control falls through to play. Refused arguments give exit code 2 after a
// message on the error stream.
int run(int argc, char** argv) {
    CLI::App app{"Quonterra: drag dice onto a 5 x 5 board; three equal dice merge."};
    app.set_version_flag("--version", std::string("quonterra ") + QUONTERRA_VERSION);
    app.failure_message(failureMessage);
    CommonOptions common;
    addCommonOptions(app, common);
    // Taken by the program itself as well, so that it works without a command. It therefore also
    // parses in front of sim or bot, which is refused after parsing.
    addThemeOption(app, common);

    CLI::App* playCommand = app.add_subcommand("play", "Open the game window (the default)");
    PlayOptions playOptions;
    // Kept as text so that empty can mean not given; it becomes a number once parsing is done.
    std::string quitAfter;
    playCommand
        ->add_option("--capture", playOptions.capture,
                     "Save what the window shows as a PNG when --quit-after is reached")
        ->type_name("FILE");
    playCommand
        ->add_option("--quit-after", quitAfter,
                     "Quit after this many seconds of game time (at most a day)")
        ->type_name("SECONDS")
        ->check(checkedBy([](const std::string& text) {
            return engine::parsePositiveSeconds(text, kMaxQuitAfterSeconds);
        }));
    playCommand->add_flag("--skip-intro", playOptions.skipIntro,
                          "Start in the game scene, without the start-up screens");
    std::string size;
    playCommand
        ->add_option("--size", size, "The window's size in screen coordinates (default 540x960)")
        ->type_name("WIDTHxHEIGHT")
        ->check(checkedBy(parseWindowSize));
    playCommand
        ->add_option("--script", playOptions.script,
                     "Play a scenario script in the window ('-': stdin), as sim does headless, "
                     "then quit; progress is kept only with --data-dir")
        ->type_name("SCRIPT");
    // Registered again on the command so that these options may also follow the word play.
    addCommonOptions(*playCommand, common);
    addThemeOption(*playCommand, common);

    CLI::App* simCommand = app.add_subcommand("sim", "Run a scenario script headless ('-': stdin)");
    std::string script;
    simCommand->add_option("script", script, "The scenario file, or - for standard input")
        ->type_name("SCRIPT")
        ->required();
    std::string simSize;
    simCommand
        ->add_option("--size", simSize,
                     "The screen the game lays itself out for, in pixels (default 1080x1920)")
        ->type_name("WIDTHxHEIGHT")
        ->check(checkedBy(parseWindowSize));
    std::string inputLog;
    simCommand
        ->add_option("--input-log", inputLog,
                     "Keep the pointer and keys the script gives, frame by frame, and where its "
                     "captures fall, in FILE (to play them again elsewhere); captures are only "
                     "noted there")
        ->type_name("FILE");
    // Shared by sim and bot, as is the daily date below. They cannot clash, since at most one
    // command is accepted.
    bool resume = false;
    bool intro = false;
    simCommand->add_flag("--intro", intro,
                         "Start at the splash: wait and print follow the start-up screens, any "
                         "other command first waits for the first game");
    simCommand->add_flag("--resume", resume,
                         "Resume the game kept in --data-dir instead of starting a new one");
    std::string daily;
    simCommand
        ->add_option("--daily", daily,
                     "Start DATE's daily game (UTC, YYYY-MM-DD) over the first game: the day's "
                     "dice and purse")
        ->type_name("DATE")
        ->check(checkedBy(parseDailyDate));
    addCommonOptions(*simCommand, common);

    CLI::App* botCommand = app.add_subcommand("bot", "Play whole games headless");
    std::string games;
    botCommand->add_option("--games", games, "How many games to play (1 to 1000000)")
        ->required()
        ->type_name("N")
        ->check(checkedBy(
            [](const std::string& text) { return engine::parseWholeNumber(text, 1, kMaxGames); }));
    botCommand->add_flag("--resume", resume,
                         "Resume the game kept in --data-dir for the first game");
    botCommand
        ->add_option("--daily", daily,
                     "The first game is DATE's daily game (UTC, YYYY-MM-DD); the next ones are "
                     "normal games")
        ->type_name("DATE")
        ->check(checkedBy(parseDailyDate));
    bool core = false;
    botCommand->add_flag("--core", core,
                         "Play on the rules alone: no scene, no frames, nothing stored");
    std::string player;
    botCommand
        ->add_option("--player", player,
                     "With --core: greedy (the scene bot's player, the default) or random")
        ->type_name("NAME")
        ->check(checkedBy(cli::parseCorePlayer));
    std::string replays;
    botCommand
        ->add_option("--replays", replays,
                     "With --core: write each game as a replay file into DIR (made if missing)")
        ->type_name("DIR");
    addCommonOptions(*botCommand, common);

    CLI::App* replayCommand = app.add_subcommand(
        "replay", "Check a replay on the rules alone and print the state it ends in");
    std::string replayFile;
    replayCommand->add_option("file", replayFile, "The replay file")->type_name("FILE")->required();
    // No command at all is allowed and means play; two are an error.
    app.require_subcommand(0, 1);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ExtrasError& error) {
        if (const std::string message = unknownCommandMessage(app); !message.empty()) {
            std::cerr << message;
            return 2;
        }
        // CLI11 prints its message here; its own exit code is dropped in favour of 2.
        app.exit(error);
        return 2;
    } catch (const CLI::ParseError& error) {
        // --help and --version also arrive as exceptions, with code 0, and must stay a success.
        // Every other CLI11 code is turned into 2.
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }
    // The option can reach sim or bot only through the program's own copy of it, since neither
    // registers it.
    if (!common.theme.empty() && (simCommand->parsed() || botCommand->parsed())) {
        std::cerr << "quonterra: --theme applies to the window (play); sim and bot draw nothing\n";
        return 2;
    }
    // --player or --replays alone leads here too, so that runCoreBot can say that --core is
    // missing instead of the scene's bot ignoring them.
    if (botCommand->parsed() && (core || !player.empty() || !replays.empty())) {
        return runCoreBot(common, games, core, resume, !daily.empty(), player, replays);
    }
    if (replayCommand->parsed()) {
        return cli::runReplay(replayFile, std::cout, std::cerr);
    }
    // From here on the run needs the game's assets: a scene is built for sim, bot and play alike.
    const engine::AssetsFolderResult assets =
        engine::findAssetsFolder(common.assets, engine::runningProgram(argv[0]),
                                 QUONTERRA_ASSETS_DIR, game::GameSetup::requiredAssets());
    if (!assets.ok()) {
        std::cerr << "quonterra: " << assets.error << "\n";
        return 2;
    }
    const game::SettingsLoad settings = game::loadGameSettings(
        game::builtInSettingsFile(assets.path), std::filesystem::path(common.settings));
    // Warnings do not stop the run, and they are printed even when the load failed, ahead of the
    // error.
    for (const std::string& warning : settings.warnings) {
        std::cerr << "quonterra: warning: " << warning << "\n";
    }
    if (!settings.ok()) {
        std::cerr << "quonterra: " << settings.error << "\n";
        return 2;
    }
    // Only sim and the scene's bot can get here with resume set: play has no such flag, and the
    // rules-only bot has already returned.
    if (resume && common.dataDir.empty()) {
        std::cerr << "quonterra: --resume needs --data-dir (the folder that keeps the game)\n";
        return 2;
    }
    if (simCommand->parsed()) {
        cli::HeadlessOptions options = headlessOptions(common, assets, settings.settings);
        options.intro = intro;
        options.resume = resume;
        // An empty text leaves the option unset, so the run starts a normal game.
        if (!daily.empty()) {
            options.daily = parseDailyDate(daily).value;
        }
        if (!simSize.empty()) {
            options.screen = parseWindowSize(simSize).value;
        }
        if (!inputLog.empty()) {
            // The path is tried before the script starts, so a bad one is reported at once and not
            // after a long run.
            if (const std::string problem = cli::captureFileProblem(inputLog); !problem.empty()) {
                std::cerr << "quonterra: --input-log: " << problem << "\n";
                return 2;
            }
            options.inputLog = inputLog;
        }
        return cli::runSim(options, script, std::cin, std::cout, std::cerr);
    }
    // The count is read again from its text, with the same limits as the check that accepted it.
    if (botCommand->parsed()) {
        const int count = static_cast<int>(engine::parseWholeNumber(games, 1, kMaxGames).value);
        cli::HeadlessOptions options = headlessOptions(common, assets, settings.settings);
        options.resume = resume;
        if (!daily.empty()) {
            options.daily = parseDailyDate(daily).value;
        }
        return cli::runBot(options, count, std::cout, std::cerr);
    }
    // This size belongs to the window; sim's --size has a variable of its own and sets the screen
    // the game is laid out for.
    if (!size.empty()) {
        playOptions.size = parseWindowSize(size).value;
    }
    if (!playOptions.script.empty()) {
        // This stands before the test that --capture has --quit-after, so a script with --capture
        // is told that the option does not apply, not that another one is missing. With both
        // given, --quit-after is named.
        if (!quitAfter.empty() || !playOptions.capture.empty()) {
            std::cerr << "quonterra: --script ends with its script and saves its own captures: "
                      << (quitAfter.empty() ? "--capture" : "--quit-after") << " does not apply\n";
            return 2;
        }
        cli::HeadlessOptions options = headlessOptions(common, assets, settings.settings);
        // The defaults are opposite: a script in the window starts at the splash unless
        // --skip-intro is given, while sim starts there only with --intro.
        options.intro = !playOptions.skipIntro;
        options.colorScheme = chosenColorScheme(common);
        return cli::runScriptInWindow(options, windowOptions(playOptions), playOptions.script,
                                      std::cin, std::cout, std::cerr);
    }
    // The picture is saved when the quitting time is reached, so without one there would be no
    // moment to take it.
    if (!playOptions.capture.empty() && quitAfter.empty()) {
        std::cerr << "quonterra: --capture needs --quit-after\n";
        return 2;
    }
    if (!playOptions.capture.empty()) {
        // Checked before the window opens, so that a bad path does not surface only at the end of
        // the run.
        if (const std::string problem = cli::captureFileProblem(playOptions.capture);
            !problem.empty()) {
            std::cerr << "quonterra: --capture: " << problem << "\n";
            return 2;
        }
    }
    if (!quitAfter.empty()) {
        // The check used the same upper limit of a day, so the value can be taken without another
        // test.
        playOptions.quitAfter = engine::parsePositiveSeconds(quitAfter, kMaxQuitAfterSeconds).value;
    }
    return play(common, assets, settings.settings, playOptions);
}

}  // namespace

int main(int argc, char** argv) {
    // Last stop for exceptions that no command handled: they end in a message and exit code 1,
    // which keeps them apart from the 2 of refused arguments.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "quonterra: internal error: " << error.what() << "\n";
        return 1;
    }
}
