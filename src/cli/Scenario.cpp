/*
 * Reads a scenario script into a list of commands and then plays that list on a GameDriver.
 * parseScenario splits the text into lines, strips comments, and checks word counts and values,
 * throwing a ScenarioError at the first line that does not fit. runScenario takes the finished
 * list, starts the driver when it is first needed, and turns a DriverError into a ScenarioError
 * carrying the command's line. The line number stored in each command is what links the two
 * halves.
 */
#include "Scenario.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

namespace cli {

namespace {

// Splits on any run of whitespace, so indentation and tabs do not matter. A blank line gives an
// empty list, which the parser takes as nothing to do.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// Cuts at the first '#' wherever it stands, even inside a word: "drop 1 2#left" is read as "drop 1
// 2".
std::string_view stripComment(std::string_view line) {
    const std::size_t hash = line.find('#');
    return hash == std::string_view::npos ? line : line.substr(0, hash);
}

// The whole word must be used up: for "12x" from_chars succeeds but stops at the x, and the end
// check refuses it. A value too big for Number comes back as an error and gets the same message,
// as does a minus sign when Number is unsigned.
template <class Number>
Number number(const std::string& word, int line, const char* what) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) {
        throw ScenarioError(line, std::string("expected ") + what + ", got '" + word + "'");
    }
    return value;
}

// from_chars for floating point is not in every standard library this builds with.
double decimal(const std::string& word, int line, const char* what) {
    std::istringstream in(word);
    double value = 0.0;
    char rest = 0;
    // Reading one more character after the number finds trailing text, so "1.5x" is refused.
    if (!(in >> value) || (in >> rest) || !std::isfinite(value)) {
        throw ScenarioError(line, std::string("expected ") + what + ", got '" + word + "'");
    }
    return value;
}

// Serves columns and rows alike, as the board is 5 by 5. "x" fails in number with "expected ...",
// while 5 is a number and fails here with the range message.
int index(const std::string& word, int line, const char* what) {
    const int value = number<int>(word, line, what);
    if (value < 0 || value > 4) {
        throw ScenarioError(line, std::string(what) + " must be 0 to 4, got " + word);
    }
    return value;
}

// Zero is refused because it marks an empty tile in the board values, where a script writes '.'
// instead.
int dieValue(const std::string& word, int line) {
    const int value = number<int>(word, line, "a die value");
    if (value < 1 || value > 7) {
        throw ScenarioError(line, "a die value must be 1 to 7, got " + word);
    }
    return value;
}

// The counts include the command's own name, so "next V W" is 3 words and its limits are 2 and 3.
void expectCount(const std::vector<std::string>& w, std::size_t low, std::size_t high, int line,
                 const char* usage) {
    if (w.size() < low || w.size() > high) {
        throw ScenarioError(line, std::string("usage: ") + usage);
    }
}

}  // namespace

// The line is kept as a number beside the text, so a caller need not pick it out of the message.
ScenarioError::ScenarioError(int line, const std::string& message)
    : std::runtime_error("scenario:" + std::to_string(line) + ": " + message), line_(line) {}

// Returns only when every line has passed; the first bad one throws and no commands come back. The
// split lines are views into the text, which must stay alive during the call.
std::vector<ScenarioCommand> parseScenario(std::string_view text) {
    std::vector<std::string_view> lines;
    // Start may equal the size, so text ending in a newline yields one last empty line, which is
    // skipped later like any blank one.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        // Drops the carriage return of a Windows line ending, leaving the line as it would be
        // without it.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }

    std::vector<ScenarioCommand> commands;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines are counted from 1 in messages, blank and comment lines included, so the number
        // matches what an editor shows.
        const int line = static_cast<int>(i) + 1;
        const std::vector<std::string> w = words(stripComment(lines[i]));
        if (w.empty()) {
            continue;
        }
        ScenarioCommand command;
        command.line = line;
        const std::string& name = w[0];
        if (name == "seed") {
            expectCount(w, 2, 2, line, "seed N");
            command.kind = ScenarioCommand::Kind::Seed;
            command.seed = number<std::uint64_t>(w[1], line, "a seed");
        } else if (name == "board") {
            expectCount(w, 1, 1, line, "board, then 5 lines of 5 tokens ('.' or 1 to 7)");
            command.kind = ScenarioCommand::Kind::Board;
            for (int row = 0; row < 5; ++row) {
                ++i;
                const int rowLine = static_cast<int>(i) + 1;
                if (i >= lines.size()) {
                    throw ScenarioError(rowLine, "the board needs 5 rows, this script ends first");
                }
                const std::vector<std::string> tokens = words(stripComment(lines[i]));
                if (tokens.size() != 5) {
                    throw ScenarioError(rowLine,
                                        "a board row needs 5 tokens ('.' or 1 to 7), got " +
                                            std::to_string(tokens.size()));
                }
                for (int column = 0; column < 5; ++column) {
                    const std::string& token = tokens[static_cast<std::size_t>(column)];
                    // Stored by row first, then column, in the order written; '.' becomes 0, and a
                    // bad token is reported on its row's line, not on the board command's.
                    command.board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                        token == "." ? 0 : dieValue(token, rowLine);
                }
            }
        } else if (name == "next") {
            expectCount(w, 2, 3, line, "next V or next V W");
            command.kind = ScenarioCommand::Kind::Next;
            for (std::size_t k = 1; k < w.size(); ++k) {
                command.dice.push_back(dieValue(w[k], line));
            }
        } else if (name == "drop") {
            // Offsets come as a pair or not at all, so 4 words are refused, which a plain
            // low-to-high count could not express.
            if (w.size() != 3 && w.size() != 5) {
                throw ScenarioError(line, "usage: drop C R [DX DY]");
            }
            command.kind = ScenarioCommand::Kind::Drop;
            command.column = index(w[1], line, "the column");
            command.row = index(w[2], line, "the row");
            if (w.size() == 5) {
                command.dx = static_cast<float>(decimal(w[3], line, "an offset"));
                command.dy = static_cast<float>(decimal(w[4], line, "an offset"));
            }
        } else if (name == "tap") {
            expectCount(w, 1, 1, line, "tap");
            command.kind = ScenarioCommand::Kind::Tap;
        } else if (name == "wait") {
            expectCount(w, 2, 2, line, "wait S");
            command.kind = ScenarioCommand::Kind::Wait;
            command.seconds = decimal(w[1], line, "seconds");
            // NaN and infinity were already refused by decimal, so two comparisons are enough.
            if (command.seconds < 0 || command.seconds > 3600) {
                throw ScenarioError(line, "wait takes 0 to 3600 seconds, got " + w[1]);
            }
        } else if (name == "coins") {
            expectCount(w, 2, 2, line, "coins N");
            command.kind = ScenarioCommand::Kind::Coins;
            command.coins = number<int>(w[1], line, "a number of coins");
            if (command.coins < 0) {
                throw ScenarioError(line, "coins cannot be negative, got " + w[1]);
            }
        } else if (name == "hammer") {
            expectCount(w, 3, 3, line, "hammer C R");
            command.kind = ScenarioCommand::Kind::Hammer;
            command.column = index(w[1], line, "the column");
            command.row = index(w[2], line, "the row");
        } else if (name == "bomb") {
            expectCount(w, 2, 2, line, "bomb R");
            command.kind = ScenarioCommand::Kind::Bomb;
            command.row = index(w[1], line, "the row");
        } else if (name == "pause" || name == "resume" || name == "restart") {
            expectCount(w, 1, 1, line, name.c_str());
            command.kind = name == "pause"    ? ScenarioCommand::Kind::Pause
                           : name == "resume" ? ScenarioCommand::Kind::Resume
                                              : ScenarioCommand::Kind::Restart;
        } else if (name == "trash") {
            expectCount(w, 1, 1, line, "trash");
            command.kind = ScenarioCommand::Kind::Trash;
        } else if (name == "print") {
            expectCount(w, 1, 1, line, "print");
            command.kind = ScenarioCommand::Kind::Print;
        } else {
            throw ScenarioError(line, "unknown command '" + name + "'");
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

// Plays the commands in order and stops at the first that fails. What earlier prints added to
// `out` stays there.
void runScenario(const std::vector<ScenarioCommand>& commands, GameDriver& driver,
                 std::string& out) {
    using Kind = ScenarioCommand::Kind;
    for (const ScenarioCommand& command : commands) {
        try {
            // Seeds before the first action take effect before the game starts.
            if (!driver.started() && command.kind != Kind::Seed) {
                // Started inside the try, so a failure to start is reported on the line of the
                // first command that needed the game. A script of seeds alone never starts it from
                // here.
                driver.start();
            }
            // There is no default case: a new Kind needs its own case, or its command would pass
            // without doing anything.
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
                case Kind::Tap:
                    driver.tap();
                    break;
                case Kind::Wait:
                    driver.runSeconds(command.seconds);
                    break;
                case Kind::Print:
                    out += driver.print();
                    break;
                case Kind::Coins:
                    driver.setCoins(command.coins);
                    break;
                case Kind::Hammer:
                    driver.hammer(command.column, command.row);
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
            }
        } catch (const DriverError& error) {
            // Only DriverError is given a line; other exceptions pass through unchanged.
            throw ScenarioError(command.line, error.what());
        }
    }
}

}  // namespace cli
