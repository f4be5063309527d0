/*
 * Carries out whole runs of the game, a script or a number of bot games, and turns each outcome
 * into an exit code: 0 when the run and its storing succeed, 2 for the failures handled here. A
 * script is read, parsed and checked before the data folder is locked and the game built, so a
 * mistake in it costs no play. Both kinds of run end by flushing the stores while the driver still
 * lives.
 */
#include "HeadlessRuns.hpp"

#include <vector>

#include <engine/app/Engine.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <engine/store/SaveFile.hpp>
#include <game/progress/SavedGameKeeper.hpp>
#include <platform/desktop/XdgDataFolder.hpp>

#include "Bot.hpp"
#include "CaptureFile.hpp"
#include "GameDriver.hpp"
#include "InputLogFrames.hpp"
#include "ScenarioParser.hpp"
#include "ScenarioRunner.hpp"
#include "ScriptSource.hpp"

namespace cli {

namespace {

// Leaves the frame host, drawing backend and sound recording at their defaults; runScript() and
// runBot() change what they need afterwards. Without a data folder the optional stays empty, and
// the driver plays on throwaway data.
GameDriver::Options driverOptions(const HeadlessOptions& options, const PreparedDataFolder& data) {
    GameDriver::Options driver;
    driver.seed = options.seed;
    driver.dataFolder = data.folder;
    driver.assetsFolder = options.assetsFolder;
    driver.settings = options.settings;
    driver.language = options.language;
    driver.colorScheme = options.colorScheme;
    driver.intro = options.intro;
    driver.resume = options.resume;
    driver.daily = options.daily;
    return driver;
}

// A failure before anything scripted ran lies with the start: with a data folder given, most
// likely with the progress stored there.
void reportStartError(const HeadlessOptions& options, const StartError& error, std::ostream& err) {
    err << "quonterra: the game fails at start";
    if (!options.dataDir.empty()) {
        err << " (stored progress in " << options.dataDir << "?)";
    }
    err << ": " << error.what() << "\n";
}

// Progress that could not be written is a failed run, even when the game itself went well.
bool reportStoreErrors(GameDriver& driver, std::ostream& err) {
    // A change made after the last frame (the script's last command) is written now.
    const engine::ContextScope active = driver.engine().activate();
    // The errors below are read after this flush, so they also cover its own writes.
    driver.engine().flushStores();
    bool failed = false;
    const engine::PreferenceStore& prefs = driver.engine().preferences();
    const engine::SaveFile& saveFile = driver.engine().saveFile();
    // Goes over pointers, so the optionals are not copied. Each store reports for itself: if both
    // fail, two lines are written.
    for (const std::optional<std::string>* error : {&prefs.writeError(), &saveFile.writeError()}) {
        if (*error) {
            err << "quonterra: the progress could not be stored: " << **error << "\n";
            failed = true;
        }
    }
    // Asked only when neither write failed, since a failed write may leave its changes waiting and
    // would then be reported twice.
    if (!failed && (prefs.hasUnwrittenChanges() || saveFile.hasUnwrittenChanges())) {
        err << "quonterra: the progress could not be stored: it waits for the game in progress "
               "it goes with\n";
        failed = true;
    }
    // The keeper may not exist, which is no failure. Its error is reported even when a store has
    // already failed.
    if (const game::SavedGameKeeper* keeper = game::SavedGameKeeper::instance.get();
        keeper && keeper->writeError()) {
        err << "quonterra: the game in progress could not be stored: " << *keeper->writeError()
            << "\n";
        failed = true;
    }
    return failed;
}

}  // namespace

PreparedDataFolder prepareDataFolder(const std::string& dataDir) {
    // No name is not an error: the result then carries neither folder, lock nor message.
    if (dataDir.empty()) {
        return {};
    }
    const engine::DataFolderResult folder = engine::resolveDataFolder(dataDir);
    if (!folder.ok()) {
        return {std::nullopt, std::nullopt, folder.error};
    }
    // Locks the resolved path, the same one the driver is given later.
    engine::DataFolderLockResult locked = engine::DataFolderLock::acquire(folder.path);
    if (!locked.ok()) {
        return {std::nullopt, std::nullopt, locked.error};
    }
    // The lock moves into the result, so the folder stays locked for as long as the caller keeps
    // that object.
    return {folder.path, std::move(locked.lock), {}};
}

int runSim(const HeadlessOptions& options, const std::string& script, std::istream& in,
           std::ostream& out, std::ostream& err) {
    const std::optional<ScreenSize> screen = options.screen;
    const std::filesystem::path inputLog = options.inputLog;
    // Holds copies of the two values, so the factory needs nothing of `options` when the driver's
    // constructor calls it. An empty log path means plain headless frames.
    const auto frames = [screen, inputLog]() -> std::unique_ptr<FrameHost> {
        if (!inputLog.empty()) {
            return std::make_unique<InputLogFrames>(screen, inputLog);
        }
        return std::make_unique<HeadlessFrames>(screen);
    };
    return runScript(options, script, frames, "sim", in, out, err);
}

int runScript(const HeadlessOptions& options, const std::string& script,
              const std::function<std::unique_ptr<FrameHost>()>& frames, std::string_view face,
              std::istream& in, std::ostream& out, std::ostream& err) {
    const ScriptText source = readScript(script, in);
    if (!source.ok()) {
        err << "quonterra: " << source.error << "\n";
        return 2;
    }
    std::vector<ScenarioCommand> commands;
    try {
        // The whole script is parsed before anything runs, so a mistake in its last line is found
        // before the first command is played.
        commands = parseScenario(source.text);
    } catch (const ScenarioError& error) {
        err << error.what() << "\n";
        return 2;
    }
    // A capture that could not be written would cost the whole run: its folder is checked now.
    for (const ScenarioCommand& command : commands) {
        if (command.kind == ScenarioCommand::Kind::Capture ||
            command.kind == ScenarioCommand::Kind::CaptureLater) {
            if (const std::string problem = captureFileProblem(command.file); !problem.empty()) {
                // The error is built only for its text and never thrown, so that it reads like the
                // parser's own messages and names the command's line.
                err << ScenarioError(command.line, "capture: " + problem).what() << "\n";
                return 2;
            }
        }
    }
    // Declared outside the try block, so the lock outlasts the driver: the driver is destroyed
    // before any catch below runs, and the folder is released only on return.
    const PreparedDataFolder data = prepareDataFolder(options.dataDir);
    if (!data.ok()) {
        err << "quonterra: " << data.error << "\n";
        return 2;
    }
    // What was printed before a failure is written first, then the failure.
    std::string printed;
    try {
        GameDriver::Options driven = driverOptions(options, data);
        driven.frameHost = frames;
        GameDriver driver(std::move(driven));
        // Fills `printed` by reference, so the lines gathered before an exception are still there
        // for the handlers.
        runScenario(commands, driver, printed);
        // Covers everything the script played. A mismatch is a DriverError, handled below like any
        // other, and builds without checks skip the comparison.
        driver.checkReplay();
        // Has to stay inside the try block, where the driver and its stores still exist.
        if (reportStoreErrors(driver, err)) {
            out << printed << std::flush;
            return 2;
        }
    } catch (const ScenarioError& error) {
        // The handlers differ in their wording: a scenario error speaks for itself, a start error
        // may point to the stored progress, and a driver error is prefixed with `face`, such as
        // "sim".
        out << printed << std::flush;
        err << error.what() << "\n";
        return 2;
    } catch (const StartError& error) {
        out << printed << std::flush;
        reportStartError(options, error, err);
        return 2;
    } catch (const DriverError& error) {
        out << printed << std::flush;
        err << "quonterra: " << face << ": " << error.what() << "\n";
        return 2;
    }
    out << printed << std::flush;
    return 0;
}

int runBot(const HeadlessOptions& options, int games, std::ostream& out, std::ostream& err) {
    const PreparedDataFolder data = prepareDataFolder(options.dataDir);
    if (!data.ok()) {
        err << "quonterra: " << data.error << "\n";
        return 2;
    }
    try {
        GameDriver::Options played = driverOptions(options, data);
        // The bot plays from the game scene; the start-up chain is a sim's to run.
        played.intro = false;
        played.recordSounds = false;
        GameDriver driver(std::move(played));
        // With the intro off, this returns only once the first game is at rest, so the bot can
        // move at once.
        driver.start();
        // std::endl flushes, so a failed write already shows in the stream's state when `out` is
        // tested below.
        out << playGames(driver, games).line() << std::endl;
        if (reportStoreErrors(driver, err)) {
            return 2;
        }
        // The line is the run's whole result: one that could not be written (a full disk) fails it.
        if (!out) {
            err << "quonterra: bot: the summary line could not be written\n";
            return 2;
        }
    } catch (const StartError& error) {
        reportStartError(options, error, err);
        return 2;
    } catch (const DriverError& error) {
        err << "quonterra: bot: " << error.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace cli
