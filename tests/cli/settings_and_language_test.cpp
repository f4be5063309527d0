// The flags that configure a run: --settings over the built-in settings file, --lang in place
// of the locale's language, and sim --intro, which starts the script at the splash.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cli/GameDriver.hpp>
#include <cli/ScenarioParser.hpp>
#include <cli/ScenarioRunner.hpp>
#include <engine/app/Engine.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/World.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <game/screens/LoadingManager.hpp>
#include <game/shared/LanguageHelper.hpp>

#include "cli/support/Quonterra.hpp"
#include "support/ScopedEnvironment.hpp"
#include "support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;

using testsupport::firstLine;
using testsupport::quonterra;

// The stream is a temporary that closes at the end of its statement, so the bytes are on file
// before the path is returned and a child process opens it. Binary mode keeps line ends as given.
fs::path write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// Runs the script on the caller's driver, so a later call goes on from the state the earlier one
// left. A ScenarioError passes through to the test.
std::string run(cli::GameDriver& driver, const std::string& script) {
    std::string out;
    cli::runScenario(cli::parseScenario(script), driver, out);
    return out;
}

}  // namespace

TEST(SettingsFlag, a_broken_settings_file_stops_every_subcommand_with_exit_2_and_its_key) {
    const testsupport::TempFolder folder("settings-flag");
    // The key is one the program knows, but it holds a string where a number is expected, which
    // makes the file an error rather than a warning.
    const std::string broken =
        write(folder / "broken.json", R"({"ads": {"MinimumToShowInt": "soon"}})").string();
    const std::string message =
        "quonterra: settings file '" + broken +
        R"(': "ads.MinimumToShowInt": expected a whole number of seconds from 0 to 86400, )"
        "got a string";
    // The flag is tried both before and after the subcommand. The first entry spells out its
    // vector type because the list's element type is deduced from it; the bare braces after it
    // have none of their own.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"sim", "--settings", broken, "-"},
          {"--settings", broken, "sim", "-"},
          {"bot", "--games", "1", "--settings", broken},
          {"play", "--settings", broken}}) {
        const testsupport::ProgramRun ran = quonterra(arguments, "print\n");
        EXPECT_TRUE(ran.exited(2)) << arguments.front() << ": " << ran.ending();
        EXPECT_EQ(firstLine(ran.err), message) << arguments.front();
        // Nothing printed although a print was waiting on standard input: the run stopped before
        // the script.
        EXPECT_EQ(ran.out, "");
    }
}

TEST(SettingsFlag, an_unknown_key_is_a_warning_and_the_run_goes_on) {
    const testsupport::TempFolder folder("settings-flag");
    // One known key and one unknown key side by side, so the warning has to pick out the unknown
    // one.
    const std::string file =
        write(folder / "extra.json", R"({"links": {"gamePageUrl": "https://example.org/"},
                                         "colour": "blue"})")
            .string();
    const testsupport::ProgramRun ran = quonterra({"sim", "--settings", file, "-"}, "print\n");
    EXPECT_TRUE(ran.exited(0)) << ran.ending() << "\n" << ran.err;
    // The warning comes first; what follows is the advertising gateway's log.
    EXPECT_EQ(firstLine(ran.err), "quonterra: warning: settings file '" + file +
                                      "': unknown key \"colour\" is ignored");
    // The search starts at the end of the first line, which holds the word itself, so this checks
    // that there is no second warning, such as one for the known key.
    EXPECT_EQ(ran.err.find("warning", ran.err.find('\n')), std::string::npos) << ran.err;
    EXPECT_EQ(ran.out.rfind("board\n", 0), 0u);
}

TEST(LanguageFlag, a_name_outside_the_list_exits_with_2_naming_it) {
    // A name that is not in the list, a listed language in the wrong case, and an empty name,
    // which must be reported as got '' and not taken as a missing flag.
    for (const std::string name : {"Klingon", "english", ""}) {
        const testsupport::ProgramRun ran = quonterra({"sim", "--lang", name, "-"}, "print\n");
        EXPECT_TRUE(ran.exited(2)) << name << ": " << ran.ending();
        EXPECT_EQ(firstLine(ran.err).rfind("quonterra: --lang: expected a language name (", 0), 0u)
            << ran.err;
        // Matches the end of the list of names together with the rejected one, so the message must
        // show both what is accepted and what was given.
        EXPECT_NE(firstLine(ran.err).find("ChineseTraditional, Unknown), got '" + name + "'"),
                  std::string::npos)
            << ran.err;
    }
    // Unknown is itself a name in the list, so it is accepted, here with the flag ahead of the
    // subcommand.
    EXPECT_TRUE(quonterra({"--lang", "Unknown", "sim", "-"}, "print\n").exited(0));
}

TEST(LanguageFlag, the_game_reads_the_table_of_the_language_given_in_place_of_the_locale) {
    cli::GameDriver::Options options;
    options.language = "ChineseSimplified";
    cli::GameDriver driver(options);
    driver.start();
    EXPECT_EQ(driver.engine().deviceLanguage(), "ChineseSimplified");
    // GetString is static and is not told which driver to ask. It follows the driver started last:
    // the same key gives the English text below once the second driver has started, though the
    // first still exists.
    EXPECT_EQ(game::LanguageHelper::GetString("settings", ""), "设置");

    cli::GameDriver::Options english;
    english.language = "English";
    cli::GameDriver other(english);
    other.start();
    EXPECT_EQ(game::LanguageHelper::GetString("settings", ""), "Settings");
}

TEST(LanguageFlag, the_start_up_screens_read_the_language_given_in_place_of_the_locale_too) {
    // Japanese is none of the languages in the cases, so a screen that read the locale would match
    // no expected text.
    const testsupport::ScopedEnvironment locale("LC_ALL", "ja_JP.UTF-8");
    const struct {
        const char* language;
        const char* loading;
    } cases[] = {
        {"German", "Wird geladen..."},
        {"ChineseSimplified", "加载中…"},
        {"English", "Loading..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        cli::GameDriver::Options options;
        options.language = c.language;
        options.intro = true;
        cli::GameDriver driver(options);
        driver.start();
        engine::SceneManager& scenes = driver.engine().world().scenes;
        // Steps frame by frame until the loading screen is active. The limit of 30 simulated
        // seconds ends the loop if the chain stalls, and the checks after it then fail instead of
        // the test hanging.
        while (scenes.active().name() != "Loading" && driver.simulatedSeconds() < 30.0) {
            driver.frame();
        }
        const engine::GameObject* line = scenes.active().find("LoadingText");
        ASSERT_TRUE(line);
        EXPECT_EQ(line->getComponent<engine::TextRenderer>()->text, std::string(c.loading))
            << "on the loading screen";

        // The game scene's loading overlay says the same.
        while (!(scenes.active().name() == "Game" && game::LoadingManager::Instance) &&
               driver.simulatedSeconds() < 30.0) {
            // Both conditions are needed, the game scene being active and its overlay's Instance
            // being set. The limit reads the same running clock as the first loop, so the two
            // loops share the 30 seconds.
            driver.frame();
        }
        ASSERT_TRUE(game::LoadingManager::Instance);
        // Searched from the overlay's own object, so this is its line of text and not one found
        // elsewhere in the scene.
        const engine::Transform* overlayLine =
            game::LoadingManager::Instance->Obj->transform().find("LoadingText");
        ASSERT_TRUE(overlayLine);
        EXPECT_EQ(overlayLine->gameObject().getComponent<engine::TextRenderer>()->text,
                  std::string(c.loading))
            << "on the loading overlay";
    }
}

// What print writes on the splash: only the screens line, the game scene's fields not there yet,
// and the ads line (the advertising object is made before the first scene).
constexpr const char* kOnTheSplash =
    "screens scene=Splash paused=- mask=- pause=- gameover=- settings=- store=- ad=none volume=1 "
    "effects=- voice=- page=0\n";

// After one second both ads are ready while the splash is still showing; the next test prints at
// half a second, when they are still loading.
TEST(IntroFlag, wait_and_print_follow_the_start_up_screens_from_the_splash) {
    const testsupport::ProgramRun ran = quonterra({"sim", "--intro", "-"}, "wait 1\nprint\n");
    EXPECT_TRUE(ran.exited(0)) << ran.ending() << "\n" << ran.err;
    EXPECT_EQ(ran.out, std::string(kOnTheSplash) +
                           "ads interstitial=ready rewarded=ready can_show_int=yes shown_int=0 "
                           "shown_rewarded=0\n");
}

// The driver is not started by hand here: the first run call does what is needed, and the second
// goes on with the same driver.
TEST(IntroFlag, a_command_other_than_wait_and_print_first_waits_for_the_first_game) {
    cli::GameDriver::Options options;
    options.intro = true;
    cli::GameDriver driver(options);
    // Half a second in, the ads of the start-up are still loading.
    EXPECT_EQ(run(driver, "wait 0.5\nprint\n"),
              std::string(kOnTheSplash) +
                  "ads interstitial=loading rewarded=loading can_show_int=no shown_int=0 "
                  "shown_rewarded=0\n");
    // Wherever the start-up screens are, the game scene comes next, with its loading overlay.
    driver.engine().world().scenes.loadScene("Game");
    // The first command here is neither wait nor print, so it is held until the game can take it.
    // The drop at 2 2 then puts the 3 in the third row and third column, as both count from 0.
    const std::string out = run(driver, "next 3\ndrop 2 2\nprint\n");
    EXPECT_EQ(driver.engine().world().scenes.active().name(), "Game");
    EXPECT_EQ(out.rfind("board\n. . . . .\n. . . . .\n. . 3 . .\n", 0), 0u) << out;
    // The newlines on both sides make this match a whole line, not the start of a longer number.
    EXPECT_NE(out.find("\nsfx 5\n"), std::string::npos) << out;
}

TEST(IntroFlag, a_chain_that_never_reaches_the_first_game_is_a_clear_error_of_its_line) {
    cli::GameDriver::Options options;
    options.intro = true;
    cli::GameDriver driver(options);
    driver.start();
    // A scene with nothing in it never moves on.
    driver.engine().world().scenes.registerScene("Stuck", [](engine::Scene&) {});
    // Replaces the start-up chain with a scene that has no way on, so the wait for the first game
    // can only end at its time limit.
    driver.engine().world().scenes.loadScene("Stuck");
    try {
        run(driver, "wait 1\ndrop 2 2\n");
        FAIL() << "the drop ran";
    } catch (const cli::ScenarioError& error) {
        EXPECT_STREQ(error.what(),
                     "scenario:2: the first game did not start within 60 simulated seconds "
                     "(scene Stuck)");
    }
}
