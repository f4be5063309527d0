// Scenario scripts of any bytes: the parser either refuses one with an error naming one of its
// lines, or gives commands in the order of their lines, each within the limits of its kind.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <cli/ScenarioParser.hpp>
#include <cli/ScriptSource.hpp>

#include "FuzzSupport.hpp"

namespace {

using Kind = cli::ScenarioCommand::Kind;

// Columns and rows count from 0, so the board's five of each end at 4.
bool isIndex(int value) {
    return value >= 0 && value <= 4;
}

// Zero is no die value; the Board case accepts it separately as an empty tile.
bool isDieValue(int value) {
    return value >= 1 && value <= 7;
}

void checkCommand(const cli::ScenarioCommand& command) {
    switch (command.kind) {
        case Kind::Board:
            for (const auto& row : command.board) {
                fuzz::check(std::all_of(row.begin(), row.end(),
                                        [](int value) { return value == 0 || isDieValue(value); }),
                            "a board holds empty tiles and die values");
            }
            break;
        case Kind::Next:
            // The size is tested before the values because all_of is true for an empty list.
            fuzz::check(!command.dice.empty() && command.dice.size() <= 2 &&
                            std::all_of(command.dice.begin(), command.dice.end(), isDieValue),
                        "next gives one or two die values");
            break;
        case Kind::Drop:
            // The offsets may point either way, so their absolute values are compared with the
            // limit.
            fuzz::check(isIndex(command.column) && isIndex(command.row) &&
                            std::abs(command.dx) <= cli::kMaxDropOffset &&
                            std::abs(command.dy) <= cli::kMaxDropOffset,
                        "a drop lands within the offsets a player could make");
            break;
        case Kind::Hammer:
        case Kind::Bomb:
            fuzz::check(isIndex(command.column) && isIndex(command.row),
                        "a tool aims at a tile of the board");
            break;
        case Kind::Wait:
            fuzz::check(std::isfinite(command.seconds) && command.seconds >= 0.0 &&
                            command.seconds <= cli::kMaxWaitSeconds,
                        "a wait is finite and within its limit");
            break;
        case Kind::Coins:
            fuzz::check(command.coins >= 0 && command.coins <= cli::kMaxCoins,
                        "coins are within their limit");
            break;
        case Kind::Key:
            // Key::Count is refused because it stands for no key of its own.
            fuzz::check(command.key != engine::Key::Count, "a key command names a key");
            break;
        // Kinds without a case here have no values checked; their line number is still checked by
        // the caller.
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::checkLogLines();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A longer script is refused before it is parsed.
    if (size > cli::kMaxScriptBytes) {
        // In libFuzzer a result of -1 keeps the input out of the corpus, so the fuzzer does not
        // build further on scripts that are too long.
        return -1;
    }
    const std::string_view script = fuzz::text(data, size);
    // The last line needs no line break, hence the one added: "a\nb" has two lines, and an empty
    // script has one.
    const int lines = static_cast<int>(std::count(script.begin(), script.end(), '\n')) + 1;
    try {
        // Starting at 0 makes the first command's line at least 1. The strict comparison below
        // also means that two commands cannot share a line.
        int previous = 0;
        for (const cli::ScenarioCommand& command : cli::parseScenario(script)) {
            fuzz::check(command.line > previous && command.line <= lines,
                        "commands come in the order of their lines");
            previous = command.line;
            checkCommand(command);
        }
    } catch (const cli::ScenarioError& error) {
        // A board cut short is reported at the line where its next row would be.
        fuzz::check(error.line() >= 1 && error.line() <= lines + 1, "an error names a line");
        // The text may quote bytes of the script, so it is checked for control bytes too.
        fuzz::check(fuzz::isOneLine(error.what()), "an error is one line without control bytes");
    }
    return 0;
}
