// The screens line of print as runs see it across a restart of the program, and with stored
// text that would break the line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cli/GameDriver.hpp>
#include <cli/ScenarioParser.hpp>
#include <cli/ScenarioRunner.hpp>
#include <engine/app/Engine.hpp>
#include <engine/store/PreferenceStore.hpp>

#include "cli/support/RunProgram.hpp"
#include "support/TempFolder.hpp"

namespace {

// Returns the text from the first "screens " up to, but not including, the next newline. If no
// newline follows, the length wraps to a huge value and substr cuts it at the end of the text.
// Output without the line gives an empty string, so the caller's comparison fails instead of
// substr throwing.
std::string screensLine(const std::string& printed) {
    const std::size_t at = printed.find("screens ");
    return at == std::string::npos ? "" : printed.substr(at, printed.find('\n', at) - at);
}

// Each call is a new process that reads the script from standard input, so two calls share nothing
// but what the first left in dataDir.
testsupport::ProgramRun sim(const std::string& dataDir, const std::string& script) {
    return testsupport::runProgram({QUONTERRA_PROGRAM, "sim", "--data-dir", dataDir, "-"}, script);
}

}  // namespace

TEST(ScreensPrint, the_master_switch_stays_off_after_a_restart_and_the_effects_stay_on) {
    const testsupport::TempFolder data("screens-print");
    const std::string folder = (data / "progress").string();
    const testsupport::ProgramRun first = sim(folder, "settings\nmaster\nsettings close\n");
    ASSERT_TRUE(first.exited(0)) << first.ending() << "\n" << first.err;
    // Only the folder links this run to the first, so volume=0 below must come from stored data.
    // The effects field still reads on: the master switch shows in the volume, not in that flag.
    const testsupport::ProgramRun second = sim(folder, "print\n");
    ASSERT_TRUE(second.exited(0)) << second.ending() << "\n" << second.err;
    EXPECT_EQ(screensLine(second.out),
              "screens scene=Game paused=no mask=no pause=no gameover=no settings=no store=no "
              "ad=none volume=0 effects=on voice=off page=0");
}

TEST(ScreensPrint, a_stored_master_off_holds_on_every_start_up_screen) {
    const testsupport::TempFolder data("screens-print");
    const std::string folder = (data / "progress").string();
    ASSERT_TRUE(sim(folder, "settings\nmaster\nsettings close\n").exited(0));
    // The four prints fall after 0, 2.5, 4.5 and 10.5 seconds of waiting in total, one for each
    // scene named below.
    const testsupport::ProgramRun intro =
        testsupport::runProgram({QUONTERRA_PROGRAM, "sim", "--intro", "--data-dir", folder, "-"},
                                "print\nwait 2.5\nprint\nwait 2\nprint\nwait 6\nprint\n");
    ASSERT_TRUE(intro.exited(0)) << intro.ending() << "\n" << intro.err;
    std::vector<std::string> lines;
    // Searching on from at + 1 steps past the current match; from at itself the loop would find
    // the same line forever.
    for (std::size_t at = intro.out.find("screens "); at != std::string::npos;
         at = intro.out.find("screens ", at + 1)) {
        lines.push_back(screensLine(intro.out.substr(at)));
    }
    const std::vector<std::string> scenes{"Splash", "Movie", "Loading", "Game"};
    // Fatal on purpose: the loop below indexes scenes by the position in lines.
    ASSERT_EQ(lines.size(), scenes.size()) << intro.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // rfind from position 0 is a prefix test, and the space after the name keeps a longer
        // scene name from matching.
        EXPECT_EQ(lines[i].rfind("screens scene=" + scenes[i] + " ", 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(" volume=0 "), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find(" voice=off "), std::string::npos) << lines[i];
    }
}

TEST(ScreensPrint, a_stored_voice_state_with_control_bytes_stays_on_one_line) {
    cli::GameDriver driver(cli::GameDriver::Options{});
    driver.start();
    // The stored text is o, a newline, two letters f and an escape byte. It must print as
    // o\x0aff\x1b, where the ff after \x0a is the plain letters.
    driver.engine().preferences().setString("voiceState", "o\nff\x1b");
    std::string printed;
    cli::runScenario(cli::parseScenario("print"), driver, printed);
    EXPECT_NE(printed.find(" voice=o\\x0aff\\x1b page=0\n"), std::string::npos) << printed;
}
