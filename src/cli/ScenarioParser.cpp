/*
 * Turns a script's text into a list of commands: the text is cut into lines, each line loses its
 * comment and is split into words, and the first word picks the branch that checks the rest and
 * fills one command. parseScenario owns the line counter and the list; the helpers keep no state
 * and get the line number only to put it in the error they throw. The first bad line ends the
 * parse with a ScenarioError, so a caller gets the full list or nothing. Wording and ranges are
 * checked here; whether a command fits the state of the game shows only when it runs.
 */
#include "ScenarioParser.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include <engine/core/UserText.hpp>
#include <rules/Board.hpp>

#include "KeyNames.hpp"

namespace cli {

namespace {

// The board's size as the messages about its lines say it.
const std::string kSize = std::to_string(rules::kBoardSize);

// Splits at runs of whitespace, so indentation and doubled spaces make no difference and a line of
// blanks gives an empty list. There is no quoting, so an argument cannot hold a space.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// Cuts at the first '#' wherever it stands, even inside a word: `capture a#b.png` is read as
// `capture a`.
std::string_view stripComment(std::string_view line) {
    const std::size_t hash = line.find('#');
    return hash == std::string_view::npos ? line : line.substr(0, hash);
}

// The lines are views into `text`, which must outlive them. Blank lines are kept, because an index
// in this list plus one is the line number that errors give.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    // `start` may equal the size, which yields one last empty line: "a\n" becomes "a" and "", and
    // an empty text becomes a single empty line.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        // The cut is made at '\n' alone, so a CRLF line end leaves its '\r' here.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

// A whole number from low to high: "expected WHAT, got 'x'" when it is not a whole number at
// all, "WHAT must be LOW to HIGH, got x" when it is out of range.
int wholeNumber(const std::string& word, int line, const std::string& what, long long low,
                long long high) {
    // Parses over the full range of long long first, so that a number out of bounds is told apart
    // from a word that is no number: for a column, `7` gives "the column must be 0 to 4, got 7"
    // and `x` gives "expected the column, got 'x'".
    const engine::Parsed<long long> any = engine::parseWholeNumber(
        word, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
    if (!any.ok()) {
        throw ScenarioError(line, "expected " + what + ", got " + engine::quoted(word));
    }
    if (any.value < low || any.value > high) {
        throw ScenarioError(line, what + " must be " + std::to_string(low) + " to " +
                                      std::to_string(high) + ", got " + engine::shown(word));
    }
    // The cast keeps the value as long as the caller's bounds fit an int. The widest bound used
    // here is kMaxCoins, 1000000000, which is below 2147483647.
    return static_cast<int>(any.value);
}

// A finite decimal number from low to high: "expected WHAT, got 'x'" when it is not a number,
// "RANGE, got x" when it is out of range.
double decimal(const std::string& word, int line, const std::string& what, double low, double high,
               const std::string& range) {
    const engine::Parsed<double> parsed = engine::parseDecimal(word);
    if (!parsed.ok()) {
        throw ScenarioError(line, "expected " + what + ", got " + engine::quoted(word));
    }
    // Both ends are allowed, so `wait 0` and `wait 3600` pass.
    if (parsed.value < low || parsed.value > high) {
        throw ScenarioError(line, range + ", got " + engine::shown(word));
    }
    return parsed.value;
}

// The range is checked on the double, before it is narrowed to the float that the command stores.
float offset(const std::string& word, int line) {
    return static_cast<float>(decimal(word, line, "an offset", -kMaxDropOffset, kMaxDropOffset,
                                      "an offset must be -10 to 10 world units"));
}

// Columns and rows count from 0, so 4 is the fifth.
int index(const std::string& word, int line, const char* what) {
    return wholeNumber(word, line, what, 0, 4);
}

// 0 is refused: an empty tile is written '.', which the board branch handles before it calls this.
int dieValue(const std::string& word, int line) {
    return wholeNumber(word, line, "a die value", 1, 7);
}

// The count includes the command word itself: `next V` is 2 words and `next V W` is 3, and a
// command without arguments asks for 1 to 1.
void expectCount(const std::vector<std::string>& w, std::size_t low, std::size_t high, int line,
                 const std::string& usage) {
    if (w.size() < low || w.size() > high) {
        throw ScenarioError(line, "usage: " + usage);
    }
}

// The commands that press one button of a screen and take no argument.
std::optional<ScenarioCommand::Kind> screenButton(const std::string& name) {
    using Kind = ScenarioCommand::Kind;
    if (name == "master") {
        return Kind::Master;
    }
    if (name == "contact") {
        return Kind::Contact;
    }
    if (name == "rate") {
        return Kind::Rate;
    }
    if (name == "storepage") {
        return Kind::StorePage;
    }
    if (name == "effects") {
        return Kind::Effects;
    }
    if (name == "reward") {
        return Kind::Reward;
    }
    if (name == "feedback") {
        return Kind::Feedback;
    }
    if (name == "share") {
        return Kind::Share;
    }
    if (name == "daily") {
        return Kind::Daily;
    }
    return std::nullopt;
}

}  // namespace

// A script that is empty or holds only comments gives an empty list and no error. Each branch
// checks the number of words before it reads w[1] or beyond, and a new branch must do the same.
std::vector<ScenarioCommand> parseScenario(std::string_view text) {
    const std::vector<std::string_view> lines = splitLines(text);
    std::vector<ScenarioCommand> commands;
    // The board branch moves `i` on as well, since it takes its rows from the lines that follow.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const std::vector<std::string> w = words(stripComment(lines[i]));
        if (w.empty()) {
            continue;
        }
        ScenarioCommand command;
        // Kept for errors that arise when the command runs. A board carries the line of the word
        // `board`, while a mistake in one of its rows is reported on that row's own line.
        command.line = line;
        const std::string& name = w[0];
        if (name == "seed") {
            expectCount(w, 2, 2, line, "seed N");
            command.kind = ScenarioCommand::Kind::Seed;
            const engine::Parsed<std::uint64_t> seed = engine::parseSeed(w[1]);
            if (!seed.ok()) {
                throw ScenarioError(line, "seed: " + seed.error);
            }
            command.seed = seed.value;
        } else if (name == "board") {
            expectCount(w, 1, 1, line,
                        "board, then " + kSize + " lines of " + kSize + " tokens ('.' or 1 to 7)");
            command.kind = ScenarioCommand::Kind::Board;
            for (int row = 0; row < rules::kBoardSize; ++row) {
                ++i;
                const int rowLine = static_cast<int>(i) + 1;
                // Must come before lines[i] is read. The number reported is then one past the
                // script's last line.
                if (i >= lines.size()) {
                    throw ScenarioError(
                        rowLine, "the board needs " + kSize + " rows, this script ends first");
                }
                // Rows may end in a comment, but a blank or comment-only line between them is not
                // skipped: it counts as a row and is refused with 0 tokens.
                const std::vector<std::string> tokens = words(stripComment(lines[i]));
                if (tokens.size() != static_cast<std::size_t>(rules::kBoardSize)) {
                    throw ScenarioError(rowLine, "a board row needs " + kSize +
                                                     " tokens ('.' or 1 to 7), got " +
                                                     std::to_string(tokens.size()));
                }
                for (int column = 0; column < rules::kBoardSize; ++column) {
                    const std::string& token = tokens[static_cast<std::size_t>(column)];
                    // '.' is stored as 0, the mark of an empty tile, and the other tokens must be
                    // die values.
                    command.board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                        token == "." ? 0 : dieValue(token, rowLine);
                }
            }
        } else if (name == "next") {
            expectCount(w, 2, 3, line, "next V or next V W");
            command.kind = ScenarioCommand::Kind::Next;
            // Starts at 1 to pass over the command word and keeps the order written, so `next 3 5`
            // gives 3, then 5.
            for (std::size_t k = 1; k < w.size(); ++k) {
                command.dice.push_back(dieValue(w[k], line));
            }
        } else if (name == "drop" || name == "hold") {
            // A plain range from 3 to 5 would let 4 words through, a DX without its DY. When both
            // are left out, the offsets stay 0.
            if (w.size() != 3 && w.size() != 5) {
                throw ScenarioError(line, "usage: " + name + " C R [DX DY]");
            }
            command.kind =
                name == "drop" ? ScenarioCommand::Kind::Drop : ScenarioCommand::Kind::Hold;
            command.column = index(w[1], line, "the column");
            command.row = index(w[2], line, "the row");
            if (w.size() == 5) {
                command.dx = offset(w[3], line);
                command.dy = offset(w[4], line);
            }
        } else if (name == "release") {
            expectCount(w, 1, 1, line, "release");
            command.kind = ScenarioCommand::Kind::Release;
        } else if (name == "capture") {
            const char* usage = "capture FILE [after S] (a PNG file; no spaces in its path)";
            // w[2] is read only when there are exactly four words, so the two-word form never
            // reaches past its end.
            if (w.size() != 2 && (w.size() != 4 || w[2] != "after")) {
                throw ScenarioError(line, std::string("usage: ") + usage);
            }
            command.kind = ScenarioCommand::Kind::Capture;
            // The word `after` decides the kind, not the time: `capture a.png after 0` is still a
            // CaptureLater.
            if (w.size() == 4) {
                command.kind = ScenarioCommand::Kind::CaptureLater;
                command.seconds = decimal(w[3], line, "a number of seconds", 0.0, kMaxWaitSeconds,
                                          "a capture waits 0 to 3600 seconds");
            }
            // The name goes into messages as it is written, so it may hold no control bytes.
            if (std::any_of(w[1].begin(), w[1].end(),
                            [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
                // The test takes its bytes as unsigned char, so bytes from 0x80 up, as in UTF-8
                // names, pass instead of counting as negative. A tab cannot arrive here, because
                // words() splits at it.
                throw ScenarioError(line, "a capture's file name may hold no control bytes, got " +
                                              engine::quoted(w[1]));
            }
            command.file = w[1];
        } else if (name == "tap") {
            expectCount(w, 1, 1, line, "tap");
            command.kind = ScenarioCommand::Kind::Tap;
        } else if (name == "wait") {
            expectCount(w, 2, 2, line, "wait S");
            command.kind = ScenarioCommand::Kind::Wait;
            command.seconds = decimal(w[1], line, "a number of seconds", 0.0, kMaxWaitSeconds,
                                      "wait takes 0 to 3600 seconds");
        } else if (name == "coins") {
            expectCount(w, 2, 2, line, "coins N");
            command.kind = ScenarioCommand::Kind::Coins;
            command.coins = wholeNumber(w[1], line, "a number of coins", 0, kMaxCoins);
        } else if (name == "hammer") {
            if (w.size() != 1 && w.size() != 3) {
                throw ScenarioError(line, "usage: hammer C R, or hammer (its button alone)");
            }
            // `hammer` alone presses the button and leaves column and row at 0, unused; with two
            // numbers it names the tile to strike.
            command.kind = ScenarioCommand::Kind::HammerButton;
            if (w.size() == 3) {
                command.kind = ScenarioCommand::Kind::Hammer;
                command.column = index(w[1], line, "the column");
                command.row = index(w[2], line, "the row");
            }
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
        } else if (name == "settings" || name == "store") {
            const bool settings = name == "settings";
            const char* usage = settings ? "settings or settings close" : "store or store close";
            expectCount(w, 1, 2, line, usage);
            // One word opens the screen and a second one closes it, so the only second word
            // allowed is `close`.
            if (w.size() == 2 && w[1] != "close") {
                throw ScenarioError(line, std::string("usage: ") + usage);
            }
            const bool close = w.size() == 2;
            command.kind = settings ? (close ? ScenarioCommand::Kind::SettingsClose
                                             : ScenarioCommand::Kind::Settings)
                                    : (close ? ScenarioCommand::Kind::StoreClose
                                             : ScenarioCommand::Kind::Store);
        } else if (name == "slide") {
            expectCount(w, 2, 2, line, "slide left or slide right");
            if (w[1] != "left" && w[1] != "right") {
                throw ScenarioError(line, "usage: slide left or slide right");
            }
            command.kind = w[1] == "left" ? ScenarioCommand::Kind::SlideLeft
                                          : ScenarioCommand::Kind::SlideRight;
        } else if (name == "ad") {
            expectCount(w, 2, 2, line, "ad watch or ad close");
            if (w[1] != "watch" && w[1] != "close") {
                throw ScenarioError(line, "usage: ad watch or ad close");
            }
            command.kind =
                w[1] == "watch" ? ScenarioCommand::Kind::AdWatch : ScenarioCommand::Kind::AdClose;
        } else if (const std::optional<ScenarioCommand::Kind> press = screenButton(name)) {
            expectCount(w, 1, 1, line, name.c_str());
            command.kind = *press;
        } else if (name == "key") {
            expectCount(w, 2, 2, line, "key K (a letter, or a name such as Escape)");
            command.kind = ScenarioCommand::Kind::Key;
            // The lookup may find nothing, so it is tested before use, and the error lists the
            // names that would have worked.
            const std::optional<engine::Key> key = keyNamed(w[1]);
            if (!key) {
                throw ScenarioError(line, "unknown key " + engine::quoted(w[1]) +
                                              "; the keys are " + knownKeyNames());
            }
            command.key = *key;
        } else if (name == "back") {
            expectCount(w, 1, 1, line, "back");
            command.kind = ScenarioCommand::Kind::Back;
        } else if (name == "print") {
            expectCount(w, 1, 1, line, "print");
            command.kind = ScenarioCommand::Kind::Print;
        } else {
            // Names are compared exactly, so `Wait` with a capital is unknown too.
            throw ScenarioError(line, "unknown command " + engine::quoted(name));
        }
        // Reached only when the branch accepted the whole command, so a half-filled one never
        // enters the list.
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace cli
