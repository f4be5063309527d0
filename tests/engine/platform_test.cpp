/*
 * Checks how the engine deals with the system around it: the device's language, links handed to
 * other programs, the network, calls to the host and the folder for saved data. The pure decisions
 * run over tables of cases, while the functions that read the environment run under variables set
 * for one scope. The data folder tests work on real files below a temporary root and check paths,
 * permissions and error texts. Where a refusal or failure is expected, the wording or the log line
 * counts as well as the result.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <engine/core/Log.hpp>
#include <engine/platform/DataFolder.hpp>
#include <engine/platform/DeviceLanguage.hpp>
#include <engine/platform/HostBridge.hpp>
#include <engine/platform/Network.hpp>
#include <engine/platform/OpenUrl.hpp>
#include <platform/desktop/XdgDataFolder.hpp>
#include <platform/desktop/XdgOpen.hpp>

#include "support/LogCapture.hpp"
#include "support/ScopedEnvironment.hpp"
#include "support/TempFolder.hpp"

namespace engine {
namespace {

using testsupport::ScopedEnvironment;

namespace fs = std::filesystem;
using namespace std::string_literals;

// Sets (or, with nullptr, unsets) an environment variable for the lifetime of the object.

mode_t permissionsOf(const fs::path& path) {
    // The word struct is needed because the function stat has the same name. The braces zero the
    // fields, so a failed call gives 0 along with the failed expectation.
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    // Drops the file type bits and keeps the permissions with the setuid, setgid and sticky bits,
    // so a stray special bit also fails a comparison with 0700.
    return status.st_mode & 07777;
}

// A fresh folder per test for the data folder to be made in.
class DataFolderTest : public testing::Test {
  protected:
    testsupport::TempFolder root_{"platform"};
};

// The language code ends at an underscore, hyphen, dot or at sign, and its case does not matter.
// It must match as a whole, so "english" is unknown although it begins with "en". For Chinese the
// script decides before the region: zh_Hans_HK is simplified although zh_HK is traditional, and zh
// alone is simplified. C and POSIX name no language and count as English.
TEST(DeviceLanguage, ALocaleNameGivesTheLanguageName) {
    struct Case {
        const char* locale;
        const char* language;
    };
    for (const Case& entry : {
             Case{"zh_CN.UTF-8", "ChineseSimplified"},
             Case{"zh_SG", "ChineseSimplified"},
             Case{"zh", "ChineseSimplified"},
             Case{"zh-Hans", "ChineseSimplified"},
             Case{"zh_Hans_HK", "ChineseSimplified"},
             Case{"zh_TW", "ChineseTraditional"},
             Case{"zh_HK.UTF-8", "ChineseTraditional"},
             Case{"zh_MO", "ChineseTraditional"},
             Case{"zh-Hant", "ChineseTraditional"},
             Case{"en_US.UTF-8", "English"},
             Case{"en", "English"},
             Case{"EN_gb", "English"},
             Case{"de_DE", "German"},
             Case{"de_AT@euro", "German"},
             Case{"pt-BR", "Portuguese"},
             Case{"sr_RS@latin", "SerboCroatian"},
             Case{"hr_HR.UTF-8", "SerboCroatian"},
             Case{"bs_BA", "SerboCroatian"},
             Case{"nb_NO.UTF-8", "Norwegian"},
             Case{"nn_NO", "Norwegian"},
             Case{"no", "Norwegian"},
             Case{"he_IL", "Hebrew"},
             Case{"eu_ES", "Basque"},
             Case{"fo_FO", "Faroese"},
             Case{"C", "English"},
             Case{"C.UTF-8", "English"},
             Case{"POSIX", "English"},
             Case{"xx_YY", "Unknown"},
             Case{"", "Unknown"},
             Case{"english", "Unknown"},
             Case{"_US", "Unknown"},
             Case{".UTF-8", "Unknown"},
         }) {
        EXPECT_EQ(languageFromLocale(entry.locale), entry.language) << entry.locale;
    }
}

// An empty variable counts as unset, so "" in LC_ALL lets fr_FR in LC_MESSAGES win over LANG. With
// nothing set the answer is English, whereas an empty name passed to languageFromLocale is
// Unknown.
TEST(DeviceLanguage, ComesFromTheFirstNonEmptyOfLcAllLcMessagesAndLang) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    };
    for (const Case& entry : {
             Case{"de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8", "German"},
             Case{"", "fr_FR.UTF-8", "ja_JP.UTF-8", "French"},
             Case{nullptr, "", "ja_JP.UTF-8", "Japanese"},
             Case{"", nullptr, "", "English"},
             Case{nullptr, nullptr, nullptr, "English"},
         }) {
        // Each round sets or unsets all three, so the settings of the machine running the test
        // cannot decide the result.
        const ScopedEnvironment lcAll("LC_ALL", entry.lcAll);
        const ScopedEnvironment lcMessages("LC_MESSAGES", entry.lcMessages);
        const ScopedEnvironment lang("LANG", entry.lang);
        // Streaming a null char pointer is undefined, so an unset variable is printed as a word.
        EXPECT_EQ(deviceLanguage(), entry.language)
            << (entry.lcAll ? entry.lcAll : "unset") << " / "
            << (entry.lcMessages ? entry.lcMessages : "unset") << " / "
            << (entry.lang ? entry.lang : "unset");
    }
}

TEST(OpenUrl, OnlyWebAndMailLinksWithoutControlCharactersAreOpenable) {
    struct Case {
        // A std::string, because one case has a zero byte in the middle, where a C string would
        // end and leave an openable link.
        std::string url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/game?id=7", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:help@example.com?subject=Quonterra", true},
        {"https://example.com/caf\xc3\xa9", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"mailto:", false},
        {"mailto:help@example.com?attach=/etc/passwd", false},
        {"mailto:help@example..com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"example.com", false},
        {"", false},
        {" https://example.com", false},
        {"--help", false},
        {"https://example.com/\nsecond line", false},
        {"https://example.com/\t", false},
        {"https://example.com/\0x"s, false},
        {"https://example.com/\x7f", false},
        {"https://example.com/\xc2\x85", false},
    };
    for (const Case& entry : cases) {
        // PrintToString escapes control characters, so a failing case can be read in the output.
        EXPECT_EQ(isOpenableUrl(entry.url), entry.openable) << testing::PrintToString(entry.url);
    }
}

TEST(OpenUrl, ARefusedLinkIsNotOpenedAndLoggedOnOneLine) {
    const testsupport::LogCapture logged;
    // The text after the line break would look like a log entry of its own if it were written as
    // it stands.
    EXPECT_FALSE(openUrl("file:///etc/passwd\nforged log line"));
    ASSERT_EQ(logged.lines().size(), 1u);
    const testsupport::LogCapture::Line& warning = logged.lines()[0];
    EXPECT_EQ(warning.level, log::Level::Warning);
    EXPECT_NE(warning.text.find("file:///etc/passwd"), std::string::npos) << warning.text;
    // The link is still named, but with its line break gone from the text.
    EXPECT_EQ(warning.text.find('\n'), std::string::npos) << warning.text;
}

TEST(Network, IsUnreachableWhenForcedOffline) {
    // The variable decides the answer, so the result is the same on a machine with a working
    // connection.
    const ScopedEnvironment offline("QUONTERRA_OFFLINE", "1");
    EXPECT_FALSE(networkReachable());
}

TEST(RecordingHostBridge, KeepsEveryCallInOrderAndAnswersLinksAsTheDesktopWould) {
    RecordingHostBridge bridge;
    // The calls go through the interface, as from game code, and the records are read from the
    // concrete type.
    HostBridge& host = bridge;
    EXPECT_TRUE(host.openUrl("https://example.com"));
    host.vibrate(20);
    host.captureScreen("screenshot.png");
    host.toast("Saved\nfor later");
    ShareRequest request;
    request.text = "I scored 1200\nin Quonterra";
    request.image = "/data/screenshot.png";
    host.share(request);
    // Refused, yet still recorded: the answer and the record are separate, and this link appears
    // in the expected lines below.
    EXPECT_FALSE(host.openUrl("file:///etc/passwd"));
    host.vibrate(40);
    host.vibrate(20);

    // The vibrations are counted apart from the calls the scenario output lists.
    EXPECT_EQ(bridge.vibrations, (std::map<int, int>{{20, 2}, {40, 1}}));
    std::vector<std::string> lines;
    for (const RecordingHostBridge::Call& call : bridge.calls) {
        // The description is one line for each call: line breaks become spaces and an image is cut
        // to its file name.
        lines.push_back(RecordingHostBridge::describe(call));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "open-url https://example.com",
                         "capture screenshot.png",
                         "toast Saved for later",
                         "share subject= image=screenshot.png text=I scored 1200 in Quonterra",
                         "open-url file:///etc/passwd",
                     }));
    // The share is at index 3, after the link, the capture and the toast, because the vibration
    // before them takes no place in `calls`.
    ASSERT_EQ(bridge.calls[3].kind, RecordingHostBridge::Call::Kind::Share);
    // The record keeps the full path that the description shortens.
    EXPECT_EQ(bridge.calls[3].share.image, fs::path("/data/screenshot.png"));
    // The test set no type, so this one was filled in for it.
    EXPECT_EQ(bridge.calls[3].share.type, "image/png");
}

// The override is taken as it stands, while the other two get the game's own folder added below
// them. A relative XDG_DATA_HOME is passed over, as the XDG rules ask, so "relative/xdg" falls
// through to the home folder. With all three empty there is no folder to choose.
TEST_F(DataFolderTest, IsTheOverrideElseUnderXdgDataHomeElseUnderHome) {
    struct Case {
        // A legal name for a member, since override has its special meaning just after a function
        // declarator.
        const char* override;
        const char* xdgDataHome;
        const char* home;
        std::optional<fs::path> folder;
    };
    for (const Case& entry : {
             Case{"/games/data", "/xdg", "/home/p", "/games/data"},
             Case{"", "/xdg", "/home/p", "/xdg/quonterra"},
             Case{"", "relative/xdg", "/home/p", "/home/p/.local/share/quonterra"},
             Case{"", "", "/home/p", "/home/p/.local/share/quonterra"},
             Case{"", "", "", std::nullopt},
         }) {
        EXPECT_EQ(chooseDataFolder(entry.override, entry.xdgDataHome, entry.home), entry.folder)
            << entry.override << " / " << entry.xdgDataHome << " / " << entry.home;
    }
}

TEST_F(DataFolderTest, IsCreatedWithItsParentsAndOnlyTheUserMayEnterIt) {
    const fs::path wanted = root_ / "a" / "b" / "data";
    // The second round finds the folder already there and must give the same answer as the one
    // that made it.
    for (int call = 0; call < 2; ++call) {
        // The slash at the end must not survive: as paths, "data/" and "data" compare unequal, so
        // the result would no longer match `wanted`.
        const DataFolderResult folder = resolveDataFolder(wanted.string() + "/");
        ASSERT_TRUE(folder.ok()) << folder.error;
        EXPECT_EQ(folder.path, wanted);
        EXPECT_TRUE(fs::is_directory(wanted));
        EXPECT_EQ(permissionsOf(wanted), 0700u);
    }
}

TEST_F(DataFolderTest, WithoutAnOverrideIsMadeUnderXdgDataHome) {
    const ScopedEnvironment xdg("XDG_DATA_HOME", (root_ / "xdg").c_str());
    // Neither the folder nor its parent "xdg" exists yet, so the call has to make both.
    const DataFolderResult folder = resolveDataFolder();
    ASSERT_TRUE(folder.ok()) << folder.error;
    EXPECT_EQ(folder.path, root_ / "xdg" / "quonterra");
    EXPECT_TRUE(fs::is_directory(folder.path));
}

TEST_F(DataFolderTest, AnOverrideThatIsNoFolderIsAnErrorThatSaysSo) {
    std::ofstream(root_ / "file") << "x";
    fs::create_symlink(root_ / "file", root_ / "link to a file");
    // The target does not exist but the link does, so its name is taken and no folder can be made
    // there.
    fs::create_symlink(root_ / "nothing", root_ / "link to nothing");
    struct Case {
        fs::path override;
        const char* says;
    };
    // The first three fail because something other than a folder has the name. The last fails
    // further up, where a plain file stands in place of the parent, and ends in the system's own
    // words for that error.
    const Case cases[] = {
        {root_ / "file", "exists and is not a folder"},
        {root_ / "link to a file", "exists and is not a folder"},
        {root_ / "link to nothing", "exists and is not a folder"},
        {root_ / "file" / "data", "cannot be made: Not a directory"},
    };
    for (const Case& c : cases) {
        const DataFolderResult folder = resolveDataFolder(c.override);
        EXPECT_FALSE(folder.ok()) << c.override;
        // Compares the whole message, so a change of wording has to be made here too.
        EXPECT_EQ(folder.error, "the data folder " + c.override.string() + " " + c.says);
    }
    // The file still holds its one byte, so the failed attempts neither replaced nor emptied it.
    EXPECT_EQ(std::ifstream(root_ / "file").get(), 'x');
}

TEST_F(DataFolderTest, ALinkToAFolderIsAFolder) {
    fs::create_directory(root_ / "real");
    fs::create_symlink(root_ / "real", root_ / "link");
    const DataFolderResult folder = resolveDataFolder(root_ / "link");
    ASSERT_TRUE(folder.ok()) << folder.error;
    // The path comes back as given, through the link, and is not resolved to "real".
    EXPECT_EQ(folder.path, root_ / "link");
}

TEST_F(DataFolderTest, EveryThrowawayFolderIsNewEmptyAndPrivate) {
    // Puts the throwaway folders below this test's root, which the parent check relies on.
    const ScopedEnvironment tmpdir("TMPDIR", root_.path().c_str());
    const DataFolderResult first = makeThrowawayDataFolder();
    const DataFolderResult second = makeThrowawayDataFolder();
    ASSERT_TRUE(first.ok()) << first.error;
    ASSERT_TRUE(second.ok()) << second.error;
    // Two calls in a row must not share a folder, or one run would find what another had saved.
    EXPECT_NE(first.path, second.path);
    for (const fs::path& folder : {first.path, second.path}) {
        EXPECT_EQ(folder.parent_path(), root_.path());
        EXPECT_TRUE(folder.filename().string().starts_with("quonterra-")) << folder;
        EXPECT_TRUE(fs::is_empty(folder));
        // The folder is closed to other users, like the lasting one, even though the temporary
        // folder around it is often shared.
        EXPECT_EQ(permissionsOf(folder), 0700u);
    }
}

}  // namespace
}  // namespace engine
