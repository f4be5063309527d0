/*
 * Carries out parsed commands in order on one driver. For each command runScenario starts the game
 * if needed, refuses what a held compound does not allow, waits for the first game where the
 * command calls for it, and then hands over to perform, which maps the kind to a driver call. The
 * driver holds the state that lasts between commands: started, holding and captures still due. Its
 * errors know nothing of the script, so runScenario turns them into ScenarioErrors with the
 * command's line.
 */
#include "ScenarioRunner.hpp"

namespace cli {

namespace {

// Reads only the fields that belong to the command's kind; the others hold their defaults. A
// DriverError passes through to runScenario.
void perform(const ScenarioCommand& command, GameDriver& driver, std::string& out) {
    using Kind = ScenarioCommand::Kind;
    switch (command.kind) {
        case Kind::Seed:
            driver.reseed(command.seed);
            break;
        case Kind::Board:
            driver.setBoard(command.board);
            break;
        case Kind::Next:
            driver.setNext(command.dice);
            break;
        case Kind::Drop:
            driver.drop(command.column, command.row, command.dx, command.dy);
            break;
        case Kind::Hold:
            driver.holdDrop(command.column, command.row, command.dx, command.dy);
            break;
        case Kind::Release:
            // Once the compound is let go, the frames run until the game is idle, so the next
            // command finds the drop's effects settled.
            driver.release();
            driver.runUntilIdle();
            break;
        case Kind::Tap:
            driver.tap();
            break;
        case Kind::Wait:
            driver.runSeconds(command.seconds);
            break;
        case Kind::Print:
            // Appended, so several prints follow each other in script order, and what was printed
            // before a failing command stays in `out`.
            out += driver.print();
            break;
        case Kind::Coins:
            driver.setCoins(command.coins);
            break;
        case Kind::Hammer:
            driver.hammer(command.column, command.row);
            break;
        case Kind::HammerButton:
            driver.pressHammer();
            break;
        case Kind::Trash:
            driver.trash();
            break;
        case Kind::Bomb:
            driver.bomb(command.row);
            break;
        case Kind::Pause:
            driver.pause();
            break;
        case Kind::Resume:
            driver.resume();
            break;
        case Kind::Restart:
            driver.restart();
            break;
        case Kind::Settings:
            driver.openSettings();
            break;
        case Kind::SettingsClose:
            driver.closeSettings();
            break;
        case Kind::Master:
            driver.pressMasterSwitch();
            break;
        case Kind::Contact:
            driver.link(ScreenActions::Link::Contact);
            break;
        case Kind::Rate:
            driver.link(ScreenActions::Link::Rate);
            break;
        case Kind::StorePage:
            driver.link(ScreenActions::Link::GamePage);
            break;
        case Kind::Store:
            driver.openStore();
            break;
        case Kind::StoreClose:
            driver.closeStore();
            break;
        case Kind::SlideLeft:
            driver.slide(ScreenActions::Swipe::Left);
            break;
        case Kind::SlideRight:
            driver.slide(ScreenActions::Swipe::Right);
            break;
        case Kind::Effects:
            driver.pressEffectsSwitch();
            break;
        case Kind::Reward:
            driver.reward();
            break;
        case Kind::AdWatch:
            driver.watchAd();
            break;
        case Kind::AdClose:
            driver.closeAd();
            break;
        case Kind::Feedback:
            driver.link(ScreenActions::Link::Feedback);
            break;
        case Kind::Daily:
            driver.daily();
            break;
        case Kind::Share:
            driver.share();
            break;
        case Kind::Key:
            driver.key(command.key);
            break;
        case Kind::Back:
            driver.back();
            break;
        case Kind::Capture:
            driver.capture(command.file);
            break;
        case Kind::CaptureLater:
            // This only asks for the capture. Later commands have to let enough time pass for it,
            // which runScenario checks at the end.
            driver.captureLater(command.file, command.seconds);
            break;
    }
}

// What a script may do while a drag is held: look, let time pass, or let go.
bool allowedWhileHolding(ScenarioCommand::Kind kind) {
    using Kind = ScenarioCommand::Kind;
    return kind == Kind::Capture || kind == Kind::CaptureLater || kind == Kind::Print ||
           kind == Kind::Wait || kind == Kind::Release || kind == Kind::Seed;
}

}  // namespace

void runScenario(const std::vector<ScenarioCommand>& commands, GameDriver& driver,
                 std::string& out) {
    int lastLater = 0;  // the line of the last capture asked for later
    for (const ScenarioCommand& command : commands) {
        // Tested on each command, so leading seeds reach a driver that has not started, and a
        // script of seeds alone never starts the game. The start stands outside the try below, so
        // its failure is not given a line.
        if (!driver.started() && command.kind != ScenarioCommand::Kind::Seed) {
            driver.start();
        }
        // Refused before anything is performed, so the compound is still held as it was when the
        // error is thrown.
        if (driver.holding() && !allowedWhileHolding(command.kind)) {
            throw ScenarioError(command.line,
                                "the compound is still held: release it first (or only capture, "
                                "print or wait)");
        }
        try {
            using Kind = ScenarioCommand::Kind;
            // Seed is not listed: before the start the started() test below spares it the wait,
            // and after the start it waits for the first game like a drop or a tap.
            const bool followsTheChain =
                command.kind == Kind::Wait || command.kind == Kind::Print ||
                command.kind == Kind::Capture || command.kind == Kind::CaptureLater;
            if (driver.started() && !followsTheChain) {
                // Inside the try, so a DriverError from this wait is also reported on the line of
                // the command that needed the game.
                driver.awaitFirstGame();
            }
            perform(command, driver, out);
        } catch (const DriverError& error) {
            throw ScenarioError(command.line, error.what());
        }
        if (command.kind == ScenarioCommand::Kind::CaptureLater) {
            lastLater = command.line;
        }
    }
    // Can be judged only after the last command, since any of them may let time pass. A script
    // that ends with `capture a.png after 5` and `wait 3` leaves 2 seconds missing and fails here.
    if (driver.capturesPending()) {
        throw ScenarioError(lastLater,
                            "the script ended before this capture was due: wait longer after it");
    }
}

}  // namespace cli
