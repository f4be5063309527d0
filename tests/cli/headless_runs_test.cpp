// The headless runs' handling of what they are given: the script's source, the data folder, and
// the progress stored there.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cli/HeadlessRuns.hpp>
#include <cli/ScriptSource.hpp>
#include <platform/desktop/DataFolderLock.hpp>

#include "support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the headless entry points inside the test process, with string streams in place of the
// standard ones, so a test can compare the status and the exact text. Each test has its own
// fixture object and so its own folder.
class HeadlessRunsTest : public testing::Test {
  protected:
    struct Outcome {
        int status;
        std::string out, err;
    };
    // The script is a path, or "-" to read the input text instead; with a path the input plays no
    // part in choosing the script.
    Outcome sim(const std::string& script, const std::string& input = "",
                const std::string& dataDir = "") {
        cli::HeadlessOptions options;
        options.dataDir = dataDir;
        std::istringstream in(input);
        std::ostringstream out, err;
        const int status = cli::runSim(options, script, in, out, err);
        return {status, out.str(), err.str()};
    }

    testsupport::TempFolder folder{"runs"};
};

// Standard input that never ends, like /dev/zero.
class EndlessZeros : public std::streambuf {
  public:
    // The whole buffer is offered as unread characters, so reads are served from it until it runs
    // out and underflow() is called.
    EndlessZeros() { setg(zeros_, zeros_, zeros_ + sizeof zeros_); }

  protected:
    // Offers the same buffer again and returns its first character, 0, as the current one. Since 0
    // differs from eof(), the stream never reports an end.
    int_type underflow() override {
        setg(zeros_, zeros_, zeros_ + sizeof zeros_);
        return 0;
    }

  private:
    char zeros_[4096] = {};
};

}  // namespace

TEST_F(HeadlessRunsTest, a_script_that_is_not_a_regular_file_of_sane_size_is_refused_clearly) {
    const fs::path fifo = folder / "fifo";
    // Opening a FIFO to read normally blocks until a writer appears, and none comes here, so a
    // refusal that came only after such an open would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = folder / "huge.scn";
    // One byte over the limit. The temporary stream is closed at the end of the statement, so the
    // file is complete before it is read.
    std::ofstream(huge) << std::string(cli::kMaxScriptBytes + 1, '#');
    struct Case {
        fs::path script;
        std::string message;
    };
    // The size is spelled out as the user sees it, so a change of kMaxScriptBytes must be followed
    // here and in the standard input test.
    const Case cases[] = {
        {folder, "is a folder, not a file"},
        {"/dev/zero", "is not a regular file"},
        {fifo, "is not a regular file"},
        {huge, "is larger than 1048576 bytes"},
        {folder / "missing.scn", "does not exist"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = sim(c.script.string());
        EXPECT_EQ(outcome.status, 2) << c.script;
        EXPECT_EQ(outcome.err,
                  "quonterra: the scenario '" + c.script.string() + "' " + c.message + "\n");
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(HeadlessRunsTest, standard_input_is_read_up_to_the_same_size) {
    // Exactly the limit is still accepted: the bound is inclusive, and one '#' more is refused
    // below.
    const Outcome fits = sim("-", std::string(cli::kMaxScriptBytes, '#'));
    EXPECT_EQ(fits.status, 0) << fits.err;

    const Outcome tooLarge = sim("-", std::string(cli::kMaxScriptBytes + 1, '#'));
    EXPECT_EQ(tooLarge.status, 2);
    EXPECT_EQ(tooLarge.err,
              "quonterra: the scenario on standard input is larger than 1048576 bytes\n");

    // Calls the reader directly: it must give up once past the limit, as waiting for the end of
    // this stream would never return.
    EndlessZeros zeros;
    std::istream endless(&zeros);
    EXPECT_FALSE(cli::readScript("-", endless).ok());
}

TEST_F(HeadlessRunsTest, a_missing_data_folder_is_created_and_a_file_in_its_place_refused) {
    // Neither "new" nor "data" exists yet, so the missing parent has to be created as well.
    const fs::path data = folder / "new" / "data";
    const Outcome created = sim("-", "coins 7\nprint\n", data.string());
    EXPECT_EQ(created.status, 0) << created.err;
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(fs::exists(data / "prefs.json"));

    const fs::path file = folder / "a-file";
    std::ofstream(file) << "not a folder";
    const Outcome refused = sim("-", "print\n", file.string());
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "quonterra: the data folder " + file.string() + " exists and is not a folder\n");

    // The bot goes through the same folder check and must word its refusal exactly as sim does.
    cli::HeadlessOptions options;
    options.dataDir = file.string();
    std::ostringstream out, err;
    EXPECT_EQ(cli::runBot(options, 1, out, err), 2);
    EXPECT_EQ(err.str(), refused.err);
}

TEST_F(HeadlessRunsTest, stored_progress_out_of_range_is_reset_and_not_blamed_on_the_script) {
    std::ofstream(folder / "prefs.json") << R"({"SPECIALPOINTS": -100})";
    const Outcome outcome = sim("-", "print\n", folder.path().string());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The spaces on both sides pin the whole number, so coins=1000 would not pass for 100.
    EXPECT_NE(outcome.out.find(" coins=100 "), std::string::npos) << outcome.out;
}

TEST_F(HeadlessRunsTest, a_data_folder_in_use_by_another_game_is_refused) {
    // The lock is taken by this very process and stays in scope through both runs, so the refusal
    // must also work between two holders in one process.
    const engine::DataFolderLockResult held = engine::DataFolderLock::acquire(folder);
    ASSERT_TRUE(held.ok()) << held.error;
    const Outcome outcome = sim("-", "print\n", folder.path().string());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    // Only the start of the message is pinned; what follows the folder's path is free to change.
    EXPECT_EQ(outcome.err.rfind("quonterra: the game is already running with the data folder " +
                                    folder.path().string(),
                                0),
              0u)
        << outcome.err;

    cli::HeadlessOptions options;
    options.dataDir = folder.path().string();
    std::ostringstream out, err;
    EXPECT_EQ(cli::runBot(options, 1, out, err), 2);
    EXPECT_EQ(err.str(), outcome.err);
}

TEST_F(HeadlessRunsTest, progress_that_cannot_be_stored_fails_the_run) {
    // A file size limit of 0 fails every write as a full disk does (EFBIG instead of a signal).
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG, which the
    // game can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit none = saved;
    // Only the soft limit drops. The hard limit stays, so the process may raise the soft one again
    // without privileges.
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    const Outcome outcome = sim("-", "coins 7\nprint\n", folder.path().string());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the handler are put back before the checks, so that these and later tests can
    // write files again.
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(outcome.status, 2);
    // The script still plays to its end and prints its coins; the failed store shows in the status
    // and the error text.
    EXPECT_NE(outcome.out.find(" coins=7 "), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.err.find("quonterra: the progress could not be stored: "), std::string::npos)
        << outcome.err;
}

TEST_F(HeadlessRunsTest, a_game_in_progress_that_cannot_be_stored_fails_the_run) {
    // A folder in game.json's place refuses every write of it, for root too.
    fs::create_directory(folder.path() / "game.json");
    const Outcome outcome = sim("-", "drop 2 2\n", folder.path().string());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("quonterra: the game in progress could not be stored: "),
              std::string::npos)
        << outcome.err;
}

TEST_F(HeadlessRunsTest, what_was_printed_before_a_failing_line_is_kept) {
    // The resume line parses but fails when it is reached, as no pause window is open, so the
    // first print has already happened.
    const Outcome outcome = sim("-", "print\nresume\nprint\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out.rfind("board\n", 0), 0u);
    // Searching from position 1 skips the board at the start; a second one would mean the line
    // after the failure still ran.
    EXPECT_EQ(outcome.out.find("board\n", 1), std::string::npos);
    EXPECT_EQ(outcome.err, "scenario:2: the pause window is not open\n");
}

TEST_F(HeadlessRunsTest, a_held_compound_lets_only_looking_waiting_and_letting_go_follow) {
    struct Case {
        std::string script;
        std::string err;
    };
    const std::string held =
        "the compound is still held: release it first (or only capture, print or wait)\n";
    // An empty message marks a script that must succeed. The first one also ends with a compound
    // still held, which is no error.
    const Case cases[] = {
        {"hold 2 2\nwait 1\nprint\nseed 3\nrelease\nprint\nhold 1 1\n", ""},
        {"hold 2 2\ndrop 1 1\n", "scenario:2: " + held},
        {"hold 2 2\nhold 1 1\n", "scenario:2: " + held},
        {"hold 2 2\nkey Escape\n", "scenario:2: " + held},
        {"hold 2 2\nprint\npause\n", "scenario:3: " + held},
        {"release\n", "scenario:1: no compound is held\n"},
        {"hold 2 2\nrelease\nrelease\n", "scenario:3: no compound is held\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = sim("-", c.script);
        EXPECT_EQ(outcome.status, c.err.empty() ? 0 : 2) << c.script;
        EXPECT_EQ(outcome.err, c.err) << c.script;
    }
}

TEST_F(HeadlessRunsTest, a_capture_needs_the_window_and_a_folder_to_write_in_before_the_start) {
    const std::string png = (folder / "board.png").string();
    // A headless capture is refused when its line is reached, hence the board printed first. The
    // delayed form below is refused at its own line too, not when it falls due.
    const Outcome headless = sim("-", "print\ncapture " + png + "\n");
    EXPECT_EQ(headless.status, 2);
    EXPECT_EQ(headless.out.rfind("board\n", 0), 0u);
    EXPECT_EQ(headless.err,
              "scenario:2: capture needs the window, as nothing is drawn headless: run the "
              "script with 'quonterra play --script'\n");
    EXPECT_FALSE(fs::exists(png));
    const Outcome later = sim("-", "print\ncapture " + png + " after 1\nwait 2\n");
    EXPECT_EQ(later.status, 2);
    EXPECT_EQ(later.err.rfind("scenario:2: capture needs the window", 0), 0u) << later.err;
    // A folder that cannot take the capture fails the run before the game starts.
    for (const auto& [file, problem] :
         {std::pair<std::string, std::string>{"/nonexistent/x.png",
                                              "the folder /nonexistent does not exist"},
          {folder.path().string(), folder.path().string() + " is a folder"},
          {"/dev/null", "/dev/null is not a regular file"}}) {
        const Outcome refused = sim("-", "print\ncapture " + file + "\n");
        EXPECT_EQ(refused.status, 2) << file;
        EXPECT_EQ(refused.out, "") << file;
        EXPECT_EQ(refused.err, "scenario:2: capture: " + problem + "\n") << file;
    }
}
