// The headless runs' handling of what they are given: the script's source, the data folder, and
// stored progress that breaks the game before the script's first line.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cli/HeadlessRuns.hpp>
#include <cli/ScriptSource.hpp>

namespace {

namespace fs = std::filesystem;

class HeadlessRunsTest : public testing::Test {
  protected:
    void SetUp() override {
        folder = fs::path(testing::TempDir()) /
                 ("quonterra-runs-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    struct Outcome {
        int status;
        std::string out, err;
    };
    Outcome sim(const std::string& script, const std::string& input = "",
                const std::string& dataDir = "") {
        cli::HeadlessOptions options;
        options.dataDir = dataDir;
        std::istringstream in(input);
        std::ostringstream out, err;
        const int status = cli::runSim(options, script, in, out, err);
        return {status, out.str(), err.str()};
    }

    fs::path folder;
};

// Standard input that never ends, like /dev/zero.
class EndlessZeros : public std::streambuf {
  public:
    EndlessZeros() { setg(zeros_, zeros_, zeros_ + sizeof zeros_); }

  protected:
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
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = folder / "huge.scn";
    std::ofstream(huge) << std::string(cli::kMaxScriptBytes + 1, '#');
    struct Case {
        fs::path script;
        std::string message;
    };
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
    const Outcome fits = sim("-", std::string(cli::kMaxScriptBytes, '#'));
    EXPECT_EQ(fits.status, 0) << fits.err;

    const Outcome tooLarge = sim("-", std::string(cli::kMaxScriptBytes + 1, '#'));
    EXPECT_EQ(tooLarge.status, 2);
    EXPECT_EQ(tooLarge.err,
              "quonterra: the scenario on standard input is larger than 1048576 bytes\n");

    EndlessZeros zeros;
    std::istream endless(&zeros);
    EXPECT_FALSE(cli::readScript("-", endless).ok());
}

TEST_F(HeadlessRunsTest, a_missing_data_folder_is_created_and_a_file_in_its_place_refused) {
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
              "quonterra: data folder " + file.string() + " exists and is not a folder\n");

    cli::HeadlessOptions options;
    options.dataDir = file.string();
    std::ostringstream out, err;
    EXPECT_EQ(cli::runBot(options, 1, out, err), 2);
    EXPECT_EQ(err.str(), refused.err);
}

TEST_F(HeadlessRunsTest, stored_progress_that_breaks_the_game_is_blamed_on_the_start) {
    // Negative coins break an invariant as soon as the game is up, unless the store refuses
    // them as a broken value; either way line 1 of the script is not at fault.
    std::ofstream(folder / "prefs.json") << R"({"SPECIALPOINTS": -100})";
    const Outcome outcome = sim("-", "print\n", folder.string());
    EXPECT_EQ(outcome.err.find("scenario:"), std::string::npos) << outcome.err;
    if (outcome.status != 0) {
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err.rfind("quonterra: the game fails at start (stored progress in " +
                                        folder.string() + "?): ",
                                    0),
                  0u)
            << outcome.err;
    }
}

TEST_F(HeadlessRunsTest, what_was_printed_before_a_failing_line_is_kept) {
    const Outcome outcome = sim("-", "print\nresume\nprint\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out.rfind("board\n", 0), 0u);
    EXPECT_EQ(outcome.out.find("board\n", 1), std::string::npos);
    EXPECT_EQ(outcome.err, "scenario:2: the pause window is not open\n");
}
