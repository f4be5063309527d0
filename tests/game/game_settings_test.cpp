// The settings file: the built-in one read first, a player's over it key by key, and every fault
// of either a message that names the file and the key.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/platform/MailLink.hpp>
#include <engine/platform/OpenUrl.hpp>
#include <game/scenes/GameSettings.hpp>
#include <game/services/ShareManager.hpp>

#include "support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder of its own to write settings files in. GoogleTest builds a
// new fixture for every test, so no file is carried from one to another.
class SettingsFiles : public testing::Test {
  protected:
    // Binary mode keeps the bytes as given, which the cases with a NUL byte or exact line and
    // column numbers rely on. The temporary stream closes at the end of its statement, so the file
    // is complete when the path is returned.
    fs::path write(const std::string& name, const std::string& bytes) const {
        const fs::path file = folder.path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // The built-in file of the game over which a player's file is read.
    static fs::path builtIn() { return game::builtInSettingsFile(QUONTERRA_ASSETS_DIR); }
    // Writes to the same name each time, replacing the file of the call before. That lets a table
    // of cases run in a loop and compare against one known path.
    game::SettingsLoad loadPlayers(const std::string& bytes) const {
        return game::loadGameSettings(builtIn(), write("player.json", bytes));
    }

    testsupport::TempFolder folder{"settings"};
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST_F(SettingsFiles, the_built_in_file_sets_every_link_and_the_house_ads) {
    const game::SettingsLoad load = game::loadGameSettings(builtIn());
    ASSERT_TRUE(load.ok()) << load.error;
    // A warning here would mean that the shipped file holds a key the loader does not know.
    EXPECT_TRUE(load.warnings.empty());
    const game::LinkSettings& links = load.settings.links;
    // Goes through pointers to the fields, so the loop looks at the loaded strings themselves
    // without copying them.
    for (const std::string* link :
         {&links.contactUsURL, &links.iOSAppStoreUrl, &links.androidAppStoreUrl, &links.TwitterUrl,
          &links.FacebookUrl, &links.gamePageUrl, &links.feedbackMail}) {
        EXPECT_FALSE(link->empty());
    }
    const game::AdSettings& ads = load.settings.ads;
    EXPECT_EQ(ads.service, "house");
    // The shortest wait may equal the longest but not exceed it, which is the same rule the loader
    // applies to a player's file.
    EXPECT_LE(ads.MinimumToShowInt, ads.MaxmumToShowInt);
    EXPECT_FALSE(ads.InterstitialAndroidAdUnitId.empty());
    EXPECT_FALSE(ads.RewardedAndroidAdUnitId.empty());
    EXPECT_FALSE(ads.BannerAndroidAdUnitId.empty());
}

TEST_F(SettingsFiles, a_players_file_replaces_the_keys_it_names_and_keeps_the_rest) {
    // The built-in values are loaded for comparison and not written out here, so editing the
    // shipped settings does not break the checks on kept keys.
    const game::SettingsLoad defaults = game::loadGameSettings(builtIn());
    const game::SettingsLoad load = loadPlayers(
        R"({"links": {"TwitterUrl": "https://example.org/t"},
            "ads": {"service": "none", "MaxmumToShowInt": 300, "bannerAdPosition": "TopLeft"}})");
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(load.settings.links.TwitterUrl, "https://example.org/t");
    EXPECT_EQ(load.settings.links.FacebookUrl, defaults.settings.links.FacebookUrl);
    EXPECT_EQ(load.settings.links.feedbackMail, defaults.settings.links.feedbackMail);
    EXPECT_EQ(load.settings.ads.service, "none");
    EXPECT_EQ(load.settings.ads.MaxmumToShowInt, 300);
    EXPECT_EQ(load.settings.ads.bannerAdPosition, "TopLeft");
    // This key was not named although its section was: merging works key by key, and a section in
    // the player's file does not replace the whole built-in section.
    EXPECT_EQ(load.settings.ads.MinimumToShowInt, defaults.settings.ads.MinimumToShowInt);
    EXPECT_EQ(load.settings.ads.canShowInt, defaults.settings.ads.canShowInt);
}

// Faults of the file as a whole. Each message is compared in full, including the path and the
// position of a syntax error.
TEST_F(SettingsFiles, a_file_that_cannot_be_read_as_an_object_is_refused_by_name) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    // Lines and columns count from 1. In the second line of the "not JSON" case the stray comma is
    // the 13th character. The "cut short" text is 9 characters long, so the error stands at column
    // 10, just past its end. The NUL case passes its length, because a string built from the bare
    // literal would stop at the NUL. A number too large for a double is refused even under an
    // unknown key, which would otherwise only bring a warning.
    const Case cases[] = {
        {"empty", "", "the file is empty; expected a JSON object"},
        {"blank", " \n\t\n", "the file is empty; expected a JSON object"},
        {"not JSON", "{\n  \"links\": {,\n}", "not valid JSON (line 2, column 13)"},
        {"cut short", "{\"ads\": {", "not valid JSON (line 1, column 10)"},
        {"a NUL byte", std::string("{\0}", 3), "not valid JSON (line 1, column 2)"},
        {"a number beyond double", R"({"ads": {"MinimumToShowInt": 1e999}})",
         "not valid JSON (a number too large to hold)"},
        {"a number beyond double under an unknown key", R"({"extra": -1E400})",
         "not valid JSON (a number too large to hold)"},
        {"an array", "[1, 2]", "expected a JSON object at the top, got an array"},
        {"a string", "\"links\"", "expected a JSON object at the top, got a string"},
        {"links not an object", R"({"links": []})", R"("links": expected an object, got an array)"},
        {"ads not an object", R"({"ads": "house"})", R"("ads": expected an object, got a string)"},
    };
    for (const Case& c : cases) {
        const game::SettingsLoad load = loadPlayers(c.bytes);
        EXPECT_EQ(load.error,
                  "settings file '" + (folder.path() / "player.json").string() + "': " + c.message)
            << c.what;
    }
}

// The file is valid JSON in each case, but one value breaks its key's rule; the message must name
// the section and key, say what was expected and show what was found.
TEST_F(SettingsFiles, a_value_of_the_wrong_type_or_out_of_range_names_its_key) {
    struct Case {
        std::string json;
        std::string message;
    };
    // Shared by all the cases about waits. The range runs from zero to one day, 24 times 3600
    // seconds.
    const std::string seconds = "expected a whole number of seconds from 0 to 86400, ";
    // The lone minimum of 200 is refused because the bounds are compared after merging, against
    // the built-in maximum of 120. 18446744073709551615 is the largest unsigned 64-bit value and
    // must be reported as written, not wrapped to a negative number. Names are matched by case, so
    // "bottom" is not "Bottom". The "\n" in the unit id is a JSON escape, so the control character
    // appears only after decoding. A long value is cut in the message, and its 102 bytes are the
    // 100 letters and two quotes.
    const Case cases[] = {
        {R"({"links": {"contactUsURL": 5}})", R"("links.contactUsURL": expected a string, got 5)"},
        {R"({"links": {"gamePageUrl": null}})",
         R"("links.gamePageUrl": expected a string, got null)"},
        {R"({"links": {"TwitterUrl": "ftp://example.org"}})",
         R"("links.TwitterUrl": expected an http, https or mailto link, got "ftp://example.org")"},
        {R"({"links": {"FacebookUrl": "https://"}})",
         R"("links.FacebookUrl": expected an http, https or mailto link, got "https://")"},
        {R"({"links": {"iOSAppStoreUrl": "file:///etc/passwd"}})",
         R"("links.iOSAppStoreUrl": expected an http, https or mailto link, got "file:///etc/passwd")"},
        {R"({"links": {"feedbackMail": "feedback@example.org?cc=x@y.z"}})",
         R"("links.feedbackMail": expected a mail address such as name@example.org, got )"
         R"("feedback@example.org?cc=x@y.z")"},
        {R"({"links": {"feedbackMail": "nobody"}})",
         R"("links.feedbackMail": expected a mail address such as name@example.org, got "nobody")"},
        {R"({"ads": {"canShowInt": "yes"}})",
         R"("ads.canShowInt": expected true or false, got a string)"},
        {R"({"ads": {"canShowBanner": 1}})",
         R"("ads.canShowBanner": expected true or false, got 1)"},
        {R"({"ads": {"MinimumToShowInt": -1}})",
         R"("ads.MinimumToShowInt": )" + seconds + "got -1"},
        {R"({"ads": {"MaxmumToShowInt": 60.5}})",
         R"("ads.MaxmumToShowInt": )" + seconds + "got 60.5"},
        {R"({"ads": {"MaxmumToShowInt": 18446744073709551615}})",
         R"("ads.MaxmumToShowInt": )" + seconds + "got 18446744073709551615"},
        {R"({"ads": {"MaxmumToShowInt": "120"}})",
         R"("ads.MaxmumToShowInt": )" + seconds + "got a string"},
        {R"({"ads": {"MinimumToShowInt": 200}})",
         R"("ads.MinimumToShowInt" (200) is greater than "ads.MaxmumToShowInt" (120))"},
        {R"({"ads": {"service": "admob"}})",
         R"("ads.service": expected "house" or "none", got "admob")"},
        {R"({"ads": {"bannerAdPosition": "bottom"}})",
         R"("ads.bannerAdPosition": expected one of Top, Bottom, TopLeft, TopRight, BottomLeft, )"
         R"(BottomRight, Center, got "bottom")"},
        {R"({"ads": {"RewardedAndroidAdUnitId": "a\nb"}})",
         R"("ads.RewardedAndroidAdUnitId": expected a string without control characters)"},
        {R"({"ads": {"BannerAndroidAdUnitId": ["x"]}})",
         R"("ads.BannerAndroidAdUnitId": expected a string, got an array)"},
        {R"({"links": {"contactUsURL": ")" + std::string(100, 'x') + R"("}})",
         R"("links.contactUsURL": expected an http, https or mailto link, got )"
         R"("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (102 bytes))"},
    };
    for (const Case& c : cases) {
        const game::SettingsLoad load = loadPlayers(c.json);
        EXPECT_EQ(load.error,
                  "settings file '" + (folder.path() / "player.json").string() + "': " + c.message)
            << c.json;
    }
}

// The accepting side of two rules: a minimum equal to the maximum is a valid range, and a contact
// link may be a mail address instead of a web page.
TEST_F(SettingsFiles, equal_wait_bounds_and_a_mailto_contact_link_are_accepted) {
    const game::SettingsLoad load = loadPlayers(
        R"({"links": {"contactUsURL": "mailto:help@example.org"},
            "ads": {"MinimumToShowInt": 90, "MaxmumToShowInt": 90}})");
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(load.settings.ads.MinimumToShowInt, 90);
    EXPECT_EQ(load.settings.links.contactUsURL, "mailto:help@example.org");
}

// Three places judge an address: the engine's check, the builder of the feedback link and the
// settings loader. They must agree on every case, or an address could load without error and then
// yield no mail link.
TEST_F(SettingsFiles, a_feedback_address_is_read_exactly_when_the_feedback_mail_takes_it) {
    struct Case {
        const char* address;
        bool ok;
    };
    // Dots may separate parts but not begin, end or double them, on either side of the @. A host
    // part may hold a hyphen inside but not at its edge, and no underscore, while the name before
    // the @ may have both. A host without a dot, such as localhost, is accepted.
    const Case cases[] = {
        {"team@example.org", true},
        {"first.last+games@mail.example.org", true},
        {"a_b-c@localhost", true},
        {"team@xn--bcher-kva.example", true},
        {"team@example..org", false},
        {"team@.example.org", false},
        {"team@example.org.", false},
        {"team@-example.org", false},
        {"team@example-.org", false},
        {"team@exa_mple.org", false},
        {".team@example.org", false},
        {"te..am@example.org", false},
        {"team.@example.org", false},
        {"a@b@example.org", false},
        {"@example.org", false},
        {"team@", false},
        {"nobody", false},
        {"", false},
        {"a b@example.org", false},
        {"team@example.org?cc=x@y.z", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(engine::isMailAddress(c.address), c.ok);
        // A refused address yields an empty link, so emptiness is the sign of failure here.
        EXPECT_EQ(!game::ShareManager::feedbackLink(c.address).empty(), c.ok);
        // The address is pasted into the JSON unescaped, which works as long as no case contains a
        // quote or a backslash.
        const game::SettingsLoad load =
            loadPlayers(std::string(R"({"links": {"feedbackMail": ")") + c.address + R"("}})");
        EXPECT_EQ(load.ok(), c.ok) << load.error;
    }
}

TEST_F(SettingsFiles, a_mailto_link_carries_one_address_and_at_most_a_subject_and_a_body) {
    // The part of the message that is the same for every refused link; the link itself follows in
    // quotes.
    const std::string refusal =
        R"("links.contactUsURL": expected a mailto link of one address (name@example.org) with )"
        "at most the subject and body parameters, got ";
    struct Case {
        std::string link;
        bool ok;
    };
    // The scheme and the parameter names are accepted in any letter case, and an empty body is
    // allowed. "%61" stands for "a", so "%61ttach" is "attach" in disguise and is refused like the
    // plain word. Each parameter may come once and needs an equals sign, a percent sign must begin
    // a valid escape, and nothing may be left dangling after "?" or "&".
    const Case cases[] = {
        {"mailto:help@example.org", true},
        {"MAILTO:help@example.org?Subject=Hi&BODY=Two%20words", true},
        {"mailto:help@example.org?body=&subject=caf\u00e9", true},
        {"mailto:a@b.org?cc=c@d.org", false},
        {"mailto:a@b.org?bcc=c@d.org", false},
        {"mailto:a@b.org?attach=/etc/passwd", false},
        {"mailto:a@b.org?subject=Hi&attach=/etc/passwd", false},
        {"mailto:a@b.org?%61ttach=/etc/passwd", false},
        {"mailto:a@b.org?subject=a&subject=b", false},
        {"mailto:a@b.org,c@d.org", false},
        {"mailto:?subject=Hi", false},
        {"mailto:%61@b.org", false},
        {"mailto:team@example..org", false},
        {"mailto:a@b.org?subject=Hi#top", false},
        {"mailto:a@b.org?subject=100%", false},
        {"mailto:a@b.org?subject", false},
        {"mailto:a@b.org?", false},
        {"mailto:a@b.org?subject=Hi&", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const game::SettingsLoad load =
            loadPlayers(R"({"links": {"contactUsURL": ")" + c.link + R"("}})");
        EXPECT_EQ(load.ok(), c.ok) << load.error;
        if (!c.ok) {
            // The message ends with the link, which differs per case, so only the shared part is
            // looked for in the loop.
            EXPECT_TRUE(contains(load.error, refusal)) << load.error;
        }
        if (load.ok()) {
            // What the loader accepts, the engine must also be willing to open; otherwise a valid
            // setting would give a dead button.
            EXPECT_TRUE(engine::isOpenableUrl(load.settings.links.contactUsURL));
        }
    }
    // Checks one message whole, with its path and the quoted link, since the loop looked at a part
    // of it.
    EXPECT_EQ(loadPlayers(R"({"links": {"contactUsURL": "mailto:a@b.org?cc=c@d.org"}})").error,
              "settings file '" + (folder.path() / "player.json").string() + "': " + refusal +
                  R"("mailto:a@b.org?cc=c@d.org")");
}

TEST_F(SettingsFiles, unknown_keys_are_warnings_and_change_nothing) {
    const game::SettingsLoad defaults = game::loadGameSettings(builtIn());
    // "canShowint" differs from the real key by one letter's case and still counts as unknown. The
    // number under "MySpaceUrl" brings no type error, because an unknown key's value is not
    // checked against any rule.
    const game::SettingsLoad load = loadPlayers(
        R"({"theme": "dark", "links": {"MySpaceUrl": 1}, "ads": {"canShowint": true}})");
    ASSERT_TRUE(load.ok()) << load.error;
    const std::string file = "settings file '" + (folder.path() / "player.json").string() + "': ";
    // The warnings come in alphabetical order of the full key, not in the order of the file, which
    // begins with "theme".
    EXPECT_EQ(load.warnings, (std::vector<std::string>{
                                 file + R"(unknown key "ads.canShowint" is ignored)",
                                 file + R"(unknown key "links.MySpaceUrl" is ignored)",
                                 file + R"(unknown key "theme" is ignored)",
                             }));
    EXPECT_EQ(load.settings.ads.canShowInt, defaults.settings.ads.canShowInt);
}

// Faults found before any content is parsed. Their messages follow the quoted path without a
// colon, unlike the messages about content.
TEST_F(SettingsFiles, a_path_that_is_no_readable_small_file_is_refused_by_name) {
    const fs::path missing = folder.path() / "missing.json";
    // Valid JSON, so its size is the sole reason to refuse it: 1048576 letters plus 9 characters
    // around them put it just over the limit.
    const fs::path huge = write("huge.json", "{\"x\": \"" + std::string(1024 * 1024, 'x') + "\"}");
    struct Case {
        fs::path file;
        std::string message;
    };
    // /dev/zero never ends when read, so it must be turned away for its kind and not by counting
    // the bytes that come out of it.
    const Case cases[] = {
        {folder.path(), "is a folder, not a file"},
        {missing, "does not exist"},
        {huge, "is larger than 1048576 bytes"},
        {"/dev/zero", "is not a regular file"},
    };
    for (const Case& c : cases) {
        const game::SettingsLoad load = game::loadGameSettings(builtIn(), c.file);
        EXPECT_EQ(load.error, "settings file '" + c.file.string() + "' " + c.message);
    }
}

// With one argument the loader reads just the built-in file. A fault there must stop loading with
// an error that names the file and key, without quietly falling back to defaults.
TEST_F(SettingsFiles, a_broken_built_in_file_is_refused_as_a_players_would_be) {
    const fs::path broken = write("settings.json", R"({"ads": {"canShowInt": 1}})");
    const game::SettingsLoad load = game::loadGameSettings(broken);
    EXPECT_FALSE(load.ok());
    EXPECT_TRUE(contains(load.error, broken.string())) << load.error;
    EXPECT_TRUE(contains(load.error, "\"ads.canShowInt\"")) << load.error;
    // A player's file is optional, but the built-in one is not: its absence is an error of its
    // own.
    EXPECT_EQ(game::loadGameSettings(folder.path() / "none.json").error,
              "settings file '" + (folder.path() / "none.json").string() + "' does not exist");
}
