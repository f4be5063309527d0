// `sim --size` and `sim --input-log`: the screen a headless game lays itself out for changes
// nothing it prints, and the input log holds the touches and keys the script gave, frame by frame
// in screen pixels, with its captures noted where they fall, without changing the game.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cli/HeadlessRuns.hpp>

#include "support/TempFolder.hpp"

namespace {

const char* const kScript =
    "board\n"
    ". . . . .\n"
    ". . . . .\n"
    ". 3 . 3 .\n"
    ". . . . .\n"
    ". . . . .\n"
    "next 3\n"
    "drop 2 2\n"
    "print\n"
    "pause\n"
    "capture paused.png\n"
    "resume\n"
    "key Escape\n"
    "back\n"
    "print\n";

struct Outcome {
    int status;
    std::string out, err;
};

Outcome sim(const cli::HeadlessOptions& options, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = cli::runSim(options, "-", in, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST(InputLog, a_screen_of_any_shape_prints_the_same_game) {
    const std::string without =
        "board\n. . . . .\n. . . . .\n. 3 . 3 .\n. . . . .\n. . . . .\n"
        "next 3\ndrop 2 2\nprint\npause\nresume\nkey Escape\nprint\n";
    const Outcome reference = sim({}, without);
    ASSERT_EQ(reference.status, 0) << reference.err;
    for (const cli::ScreenSize& screen :
         {cli::ScreenSize{540, 960}, cli::ScreenSize{1170, 2532}, cli::ScreenSize{1600, 600}}) {
        cli::HeadlessOptions options;
        options.screen = screen;
        const Outcome sized = sim(options, without);
        EXPECT_EQ(sized.status, 0) << sized.err;
        EXPECT_EQ(sized.out, reference.out) << screen.first << "x" << screen.second;
    }
}

TEST(InputLog, keeps_the_touches_keys_and_captures_and_plays_the_same_game) {
    testsupport::TempFolder folder{"input-log"};
    cli::HeadlessOptions options;
    options.screen = cli::ScreenSize{540, 960};
    options.inputLog = (folder.path() / "input.log").string();
    const Outcome logged = sim(options, kScript);
    ASSERT_EQ(logged.status, 0) << logged.err;
    // The same game as without the log (the capture aside, which only a log or a window takes).
    cli::HeadlessOptions plain;
    plain.screen = options.screen;
    std::string withoutCapture = kScript;
    withoutCapture.erase(withoutCapture.find("capture paused.png\n"), 19);
    EXPECT_EQ(sim(plain, withoutCapture).out, logged.out);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "paused.png"));

    const std::vector<std::string> lines = linesOf(options.inputLog);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "screen 540 960");
    std::vector<std::string> kinds;
    long long lastFrame = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::istringstream line(lines[i]);
        long long frame = 0;
        std::string kind;
        line >> frame >> kind;
        EXPECT_GE(frame, lastFrame) << lines[i];
        lastFrame = frame;
        if (kind == "down" || kind == "up") {
            float x = -1, y = -1;
            line >> x >> y;
            EXPECT_TRUE(x >= 0 && x <= 540 && y >= 0 && y <= 960) << lines[i];
        }
        if (kinds.empty() || kinds.back() != kind) {
            kinds.push_back(kind);
        }
    }
    // The drag (a press, moves, a release), the pause button and the pause window's resume (a
    // press and a release each), the capture between them, the key and the back gesture.
    const std::vector<std::string> expected = {"down",    "move", "up", "down", "up",
                                               "capture", "down", "up", "key",  "back"};
    EXPECT_EQ(kinds, expected);
    EXPECT_NE(lines[lines.size() - 2].find(" key Escape"), std::string::npos);
    EXPECT_EQ(lines.back().substr(lines.back().find(' ')), " back") << lines.back();
    bool captureNoted = false;
    for (const std::string& line : lines) {
        captureNoted = captureNoted || line.ends_with(" capture paused.png");
    }
    EXPECT_TRUE(captureNoted);
}

TEST(InputLog, a_log_that_cannot_be_written_fails_the_start) {
    cli::HeadlessOptions options;
    options.inputLog = "/proc/no-such-log";
    const Outcome outcome = sim(options, "print\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              "quonterra: the game fails at start: the input log /proc/no-such-log cannot be "
              "written\n");
}
