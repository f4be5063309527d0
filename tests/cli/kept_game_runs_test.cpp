// The game kept in the data folder across runs of the program, as a player's runs meet it: a
// kept file that no play reaches is set aside once and a new game starts, which the next run
// resumes; a kept bomb charge works in the run that resumes it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/support/Quonterra.hpp"
#include "support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testsupport::quonterra;

// Stream buffer iterators keep spaces and newlines, so the text can be compared exactly. A file
// that cannot be opened reads as empty.
std::string contents(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Matches by prefix, as the rest of the name is not fixed here. Directory order is unspecified, so
// callers should rely on the count, or on the entry when there is just one.
std::vector<fs::path> setAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("game.json.broken-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

}  // namespace

TEST(KeptGameRuns, a_kept_game_no_play_reaches_is_set_aside_once_and_the_next_run_resumes) {
    // The top value's step up (8) lying on the board at rest.
    const std::string unreachable =
        R"({"board":[[8,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0]],"bombs":0,)"
        R"("hammerPrice":20,"highestValue":2,"lastDrawn":2,"lowestValue":1,"merges":0,)"
        R"("score":0,"topValue":7,"trashPrice":20,"turn":0,"version":1,"waiting":[1,2]})";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
    };
    // Both ways of playing must treat the kept file alike; the bot needs no script and so gets no
    // input.
    const Case cases[] = {
        {"sim", {"sim", "-", "--resume"}, "print\n"},
        {"bot", {"bot", "--games", "1", "--resume"}, ""},
    };
    for (const Case& c : cases) {
        // A new folder for each case, or the file set aside by sim would be counted for the bot.
        const testsupport::TempFolder folder{"kept-runs"};
        std::ofstream(folder / "game.json") << unreachable;
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--data-dir", folder.path().string()});

        // An unusable kept game is reported on the error output but doesn't fail the run.
        const testsupport::ProgramRun first = quonterra(arguments, c.input);
        EXPECT_TRUE(first.exited(0)) << c.name << ": " << first.ending() << "\n" << first.err;
        EXPECT_THAT(first.err,
                    HasSubstr("cannot resume the game kept in " + (folder / "game.json").string() +
                              ": the tile at column 0, row 0 is 8"))
            << c.name;
        EXPECT_THAT(first.err, HasSubstr("a new game starts")) << c.name;
        const std::vector<fs::path> aside = setAside(folder);
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(contents(aside.front()), unreachable) << c.name << ": kept as it was";
        // Only sim prints a board. Its empty first row shows that the 8 at column 0, row 0 was not
        // taken over.
        if (c.input == "print\n") {
            EXPECT_THAT(first.out, HasSubstr("board\n. . . . .\n")) << c.name;
        }
        ASSERT_TRUE(fs::exists(folder / "game.json")) << c.name << ": the new game is kept";

        // The same command again: the game stored by the first run must now load, and the count
        // below stays at one because nothing more is set aside.
        const testsupport::ProgramRun second = quonterra(arguments, c.input);
        EXPECT_TRUE(second.exited(0)) << c.name << ": " << second.ending() << "\n" << second.err;
        EXPECT_THAT(second.err, HasSubstr("resumed the game kept in")) << c.name;
        EXPECT_THAT(second.err, testing::Not(HasSubstr("cannot resume"))) << c.name;
        EXPECT_EQ(setAside(folder).size(), 1u) << c.name;
    }
}

TEST(KeptGameRuns, a_bomb_earned_in_one_run_clears_a_row_in_the_run_that_resumes_it) {
    const testsupport::TempFolder folder{"kept-bomb"};
    // The options shared by both runs, with "-" for the script last. The subcommand goes in front,
    // and --resume is added for the second run alone.
    const std::vector<std::string> common = {"--seed", "1", "--data-dir", folder.path().string(),
                                             "-"};
    std::vector<std::string> earn = {"sim"};
    earn.insert(earn.end(), common.begin(), common.end());
    // The dropped 7 lands at column 2 of row 4, beside the two at columns 0 and 1. Their merge
    // earns the bomb charge, while row 2 keeps its 3 and two 5s as a target for the next run.
    const testsupport::ProgramRun earned = quonterra(
        earn,
        "board\n. . . . .\n. . . . .\n3 5 . 5 .\n. . . . .\n7 7 . . .\nnext 7\ndrop 2 4\nwait 2\n");
    // Stops here on failure, since the second run has nothing to resume without the game kept by
    // this one.
    ASSERT_TRUE(earned.exited(0)) << earned.ending() << "\n" << earned.err;

    std::vector<std::string> use = {"sim", "--resume"};
    use.insert(use.end(), common.begin(), common.end());
    const testsupport::ProgramRun used = quonterra(use, "bomb 2\nprint\n");
    ASSERT_TRUE(used.exited(0)) << used.ending() << "\n" << used.err;
    // Row 2 held "3 5 . 5 ." before the bomb, so an empty third line shows that it was cleared.
    EXPECT_THAT(used.out, HasSubstr("board\n. . . . .\n. . . . .\n. . . . .\n"));
    // The score and the one merge come from the first run, which shows they were kept; bombs=0
    // shows the charge was spent.
    EXPECT_THAT(used.out, HasSubstr("state score=34 merges=1 best=34 coins=100 bombs=0 "));
    EXPECT_THAT(used.out, HasSubstr("sfx 8\n")) << "the bomb's boom";
}
