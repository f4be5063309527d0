// Runs seeded random scenario scripts through the program: mostly valid commands in any order
// and state, mixed with mistyped ones and hostile arguments. Every run must end with exit 0 or
// exit 2 and a message naming the fault, never on a signal or in a hang.
// Usage: sim_fuzzer PROGRAM COUNT SEED
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <engine/core/Random.hpp>

#include "cli/support/RunProgram.hpp"

namespace {

// Runs at once: the program is single-threaded, and the machine is shared.
constexpr int kWorkers = 4;
// A script's commands: the game's own waits are bounded (60 s of game time per action), so even
// a slow sanitizer build finishes a script in well under this.
constexpr double kLimitSeconds = 300.0;

// Turns one seed into a stream of scripts. The randomness comes from random_ alone, so the
// sequence of draws is part of what a seed means: adding, dropping or reordering a draw changes
// the scripts that follow for the same seed.
class ScriptMaker {
  public:
    explicit ScriptMaker(std::uint64_t seed) : random_(seed) {}

    // Six scripts in ten are valid throughout and play far; the others hold a hostile line or
    // two, which the parser must refuse before anything runs.
    std::string script() {
        const int lines = random_.Range(1, 31);
        // Range leaves out its upper bound for integers, so this draws 0 to 9, and 6, 7, 8 and 9
        // make the script hostile.
        const bool hostile = random_.Range(0, 10) >= 6;
        // With 12 lines both indexes fall in 0 to 11 and may coincide, which leaves one hostile
        // line. A script meant to be valid gets -1, which no line index equals.
        const int first = hostile ? random_.Range(0, lines) : -1;
        const int second = hostile ? random_.Range(0, lines) : -1;
        std::string text;
        for (int i = 0; i < lines; ++i) {
            text += i == first || i == second ? hostileLine() : validLine();
            text += '\n';
        }
        return text;
    }

  private:
    // Both ends are included: the + 1 makes up for Range's open upper end, so number(0, 4) gives 0
    // to 4.
    int number(int low, int high) { return random_.Range(low, high + 1); }

    // Also takes a braced list, whose temporary array lives until the end of the calling
    // expression. Use or copy the result there; a reference kept longer would dangle.
    template <class T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[random_.Range(0, static_cast<int>(N))];
    }

    // The float bounds select Range's real-number overload. std::to_string writes plain decimals
    // such as -0.250000, without an exponent.
    std::string offset() { return std::to_string(random_.Range(-1.0f, 1.0f)); }

    // The command and its rows of five cells, without a final newline because script() adds it.
    // The "." stands twice among nine tokens, so about two cells in nine are empty.
    std::string boardRows(int rows) {
        static const char* const kTokens[] = {".", ".", "1", "2", "3", "4", "5", "6", "7"};
        std::string text = "board";
        for (int row = 0; row < rows; ++row) {
            text += '\n';
            for (int column = 0; column < 5; ++column) {
                text += std::string(column ? " " : "") + pick(kTokens);
            }
        }
        return text;
    }

    // Valid means well formed, not sure to succeed: resume without an open pause window still ends
    // the run with exit 2. The number of cases sharing a return sets its weight, so a plain drop
    // comes up 3 times in 20. A snippet of several commands counts as one line of script(), so the
    // text can be longer than the number drawn there.
    std::string validLine() {
        const std::string c = std::to_string(number(0, 4));
        const std::string r = std::to_string(number(0, 4));
        switch (number(0, 19)) {
            case 0:
            case 1:
            case 2:
                return "drop " + c + " " + r;
            case 3:
                return "drop " + c + " " + r + " " + offset() + " " + offset();
            case 4:
                return "tap";
            case 5:
                return "print";
            case 6:
                return "wait " + std::string(pick({"0", "0.1", "1", "3"}));
            case 7:
                return "next " + std::to_string(number(1, 7));
            case 8:
                return "next " + std::to_string(number(1, 7)) + " " + std::to_string(number(1, 7));
            case 9:
                return "coins " + std::to_string(number(0, 300));
            case 10:
                return "hammer " + c + " " + r;
            case 11:
                return "trash";
            case 12:
                return "bomb " + r;
            case 13:
                return "pause";
            case 14:
                return "resume";
            case 15:
                return "restart";
            case 16:
                return "seed " + std::to_string(number(0, 99));
            case 17:
                return pick({"settings", "settings close", "master", "contact", "rate", "storepage",
                             "store", "store close", "slide left", "slide right", "effects",
                             "back"});
            case 18:
                // A whole visit to a screen, so that scripts also play on after one.
                return pick({"settings\nmaster\nsettings close",
                             "settings\ncontact\nrate\nstorepage\nsettings close",
                             "store\nslide left\nslide right\nstore close",
                             "pause\neffects\nresume", "hold 1 1\nwait 0.1\nprint\nrelease",
                             "hold 2 3 0.3 0\nrelease"});
            default:
                return boardRows(5);
        }
    }

    // Joins a known, mistyped or blank word to up to four odd arguments. The result can happen to
    // be well formed, such as tap with no arguments; fault() accepts exit 0 as well as a named
    // refusal.
    std::string hostileLine() {
        static const char* const kWords[] = {
            "seed",      "board", "next",    "drop",    "tap",    "wait",    "print",    "coins",
            "hammer",    "trash", "bomb",    "pause",   "resume", "restart", "settings", "dorp",
            "#",         "",      "store",   "slide",   "master", "effects", "contact",  "rate",
            "storepage", "hold",  "release", "capture", "back"};
        // These are std::string rather than char pointers so that the one-character NUL argument
        // keeps its length; read as a C string it would be empty.
        static const std::string kArguments[] = {"0",        "1",
                                                 "4",        "5",
                                                 "7",        "8",
                                                 "-1",       "1e300",
                                                 "nan",      "inf",
                                                 "-0",       "0.5",
                                                 "3.3",      "99999999999999999999",
                                                 "x",        "é",
                                                 "0x1",      "1e-9",
                                                 "+2",       std::string(1, '\0'),
                                                 "\x1b[31m", std::string(300, '9')};
        const std::string word = pick(kWords);
        // From 0 to 5 rows instead of the full 5: a short board leaves the script's next line
        // standing where a row is expected.
        if (word == "board") {
            return boardRows(number(0, 5));
        }
        std::string line = word;
        const int count = number(0, 4);
        for (int i = 0; i < count; ++i) {
            line += " " + pick(kArguments);
        }
        return line;
    }

    engine::Random random_;
};

// How a run ended badly, or empty when it ended as it should.
std::string fault(const testsupport::ProgramRun& run) {
    if (run.exited(0)) {
        return {};
    }
    if (run.exited(2)) {
        // rfind with position 0 can match only at the start, so this tests for a prefix: the
        // message must open the error output, not merely occur in it.
        const bool named =
            run.err.rfind("scenario:", 0) == 0 || run.err.rfind("quonterra:", 0) == 0;
        return named ? std::string() : "exit 2 without a message naming the fault";
    }
    // Any other status, a signal or a run past the time limit is a failure, told in the run's own
    // words.
    return run.ending();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: sim_fuzzer PROGRAM COUNT SEED\n";
        return 2;
    }
    const std::string program = argv[1];
    const int count = std::atoi(argv[2]);
    // The scripts are made up front on one thread, so they don't depend on how the workers are
    // scheduled. With the same seed, a count of 200 begins with the same scripts as a count of
    // 100.
    ScriptMaker maker(std::strtoull(argv[3], nullptr, 10));
    std::vector<std::string> scripts;
    for (int i = 0; i < count; ++i) {
        scripts.push_back(maker.script());
    }

    std::atomic<std::size_t> next{0};
    std::atomic<int> clean{0}, refused{0};
    std::mutex report;
    std::vector<std::string> failures;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&] {
            // The atomic increment hands each index to one worker, and a worker stops at its first
            // index past the end. The scripts are only read from here on, so they need no lock.
            for (std::size_t i = next++; i < scripts.size(); i = next++) {
                const testsupport::ProgramRun run =
                    testsupport::runProgram({program, "sim", "-"}, scripts[i], kLimitSeconds);
                const std::string what = fault(run);
                // Taken after the program has run, so that the runs overlap and only the
                // bookkeeping waits. It guards the failures vector, which several workers append
                // to.
                const std::lock_guard<std::mutex> lock(report);
                if (!what.empty()) {
                    failures.push_back("script " + std::to_string(i) + ": " + what + "\n" +
                                       run.err + "--- script\n" + scripts[i]);
                } else if (run.exited(0)) {
                    ++clean;
                } else {
                    ++refused;
                }
            }
        });
    }
    // The report below reads the failures without the lock, which is sound only once all workers
    // have ended.
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Prints at most five failures, in the order they were found, which can differ between runs;
    // the summary still counts them all.
    for (std::size_t i = 0; i < failures.size() && i < 5; ++i) {
        std::cerr << failures[i] << "---\n";
    }
    std::cout << count << " scripts: " << clean << " ran to the end, " << refused
              << " stopped with a message, " << failures.size() << " failed\n";
    return failures.empty() ? 0 : 1;
}
