/*
 * Tests how the game's texts are read from language tables and what is shown when a table is
 * missing, damaged or oddly named. SetLanguage loads Lang/<name>.txt from the active engine's
 * assets folder into that engine's table, and GetString looks a key up there or returns the
 * caller's default. A table that cannot be used gives way to English, and without English the
 * defaults remain. The fixture tests therefore put a file in place first, then set the language,
 * and last compare the text and the log lines.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <engine/app/Engine.hpp>
#include <game/shared/LanguageHelper.hpp>

#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using game::LanguageHelper::GetString;
using game::LanguageHelper::parseTable;
using game::LanguageHelper::SetLanguage;

// An assets folder of its own with a sound English table, and the log lines written meanwhile.
class LanguageFiles : public testing::Test {
  protected:
    // English is there for every test of the fixture, so a fall back to it can be seen: "Score"
    // comes from English, the Chinese text from the caller's default, and other texts from the
    // table under test.
    void SetUp() override {
        fs::create_directories(assets / "Lang");
        write("English", "score=Score\nmerged=Merged\n");
        engine::EngineConfig config;
        config.assetsFolder = assets;
        // From here on this engine is the active one, which the free functions SetLanguage and
        // GetString use.
        engine_.emplace(std::move(config));
    }
    fs::path table(const std::string& language) const {
        return assets / "Lang" / (language + ".txt");
    }
    // Replaces what the file held. Binary mode and a std::string keep carriage returns and NUL
    // bytes as given, and the stream closes at the end of the statement, so the file is complete
    // before a SetLanguage reads it.
    void write(const std::string& language, const std::string& bytes) const {
        std::ofstream(table(language), std::ios::binary) << bytes;
    }

    // Declared before the engine, which logs until it stops.
    testsupport::TempFolder assets{"language"};
    testsupport::LogCapture logged;

  private:
    // Optional because it can be built only in SetUp, once its configuration names the folder.
    std::optional<engine::Engine> engine_;
};

}  // namespace

TEST(LanguageTable, lines_split_at_the_first_two_equals_signs_without_trimming) {
    const auto table =
        parseTable(
            "store=Shop=Now\r\n score=Points\nmerged=A\nmerged=B\nno entry\n\n=empty key\nlast=x")
            .entries;
    EXPECT_EQ(table.at("store"), "Shop");
    EXPECT_EQ(table.at(" score"), "Points");
    EXPECT_FALSE(table.contains("score"));
    EXPECT_EQ(table.at("merged"), "B");
    EXPECT_EQ(table.at(""), "empty key");
    EXPECT_EQ(table.at("last"), "x");
    // The five are "store", " score" with its space, "merged" with the later text, the empty key
    // and "last". The line without '=' and the blank one add nothing.
    EXPECT_EQ(table.size(), 5u);
}

TEST(LanguageTable, a_language_without_a_resource_gets_english_and_missing_keys_their_default) {
    engine::Engine engine;
    SetLanguage("ChineseSimplified");
    EXPECT_EQ(GetString("score", "?"), "分数");
    for (const char* language : {"Klingon", "Unknown", "English"}) {
        SetLanguage(language);
        // The default is the very text of the Chinese table loaded before, so neither a leftover
        // table nor a missing key could pass for English.
        EXPECT_EQ(GetString("score", "分数"), "Score") << language;
    }
    EXPECT_EQ(GetString("no_such_key", "fallback"), "fallback");
}

TEST(LanguageTable, each_engine_keeps_a_table_of_its_own) {
    engine::Engine first;
    SetLanguage("ChineseSimplified");
    auto second = std::make_unique<engine::Engine>();  // active from now on
    EXPECT_EQ(GetString("score", "none"), "none") << "a new engine starts with an empty table";
    SetLanguage("English");
    EXPECT_EQ(GetString("score", "?"), "Score");
    {
        // Makes the first engine active until the block ends, and then the second is active again.
        const auto scope = first.activate();
        EXPECT_EQ(GetString("score", "?"), "分数");
    }
    EXPECT_EQ(GetString("score", "?"), "Score");

    second.reset();  // the first engine is active again
    EXPECT_EQ(GetString("score", "?"), "分数");
    // Were tables kept by an engine's address, a new engine at the old address would find the
    // former one's English text. It must start empty.
    second = std::make_unique<engine::Engine>();  // perhaps where the gone one was
    EXPECT_EQ(GetString("score", "none"), "none");
}

TEST(LanguageTable, a_missing_english_resource_leaves_every_text_at_its_default) {
    const testsupport::TempFolder empty("no-assets");
    engine::EngineConfig config;
    config.assetsFolder = empty;
    engine::Engine engine(std::move(config));
    SetLanguage("English");
    EXPECT_EQ(GetString("score", "分数"), "分数");
}

// The kind and size of the file have to be settled before it is read: opening a FIFO that has no
// writer waits, and /dev/zero never ends. The huge file holds 6 + 307200 bytes, above the limit of
// 262144.
TEST_F(LanguageFiles, a_table_that_is_not_a_sane_regular_file_counts_as_missing) {
    struct Case {
        const char* name;
        std::function<void()> make;  // puts something at Lang/French.txt
        const char* reason;          // in the log line naming the file; none when null
    };
    const fs::path french = table("French");
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(french); }, "is a folder"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(french.c_str(), 0600), 0); }, "is not a regular file"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", french); },
         "is not a regular file"},
        {"a huge file", [&] { write("French", "score=" + std::string(300 * 1024, 'x')); },
         "is larger than 262144 bytes"},
        {"no file", [] {}, nullptr},
    };
    for (const Case& c : cases) {
        // Clears the previous case's entry, as mkfifo and create_symlink fail on a path that
        // exists. Of a link only the link itself is removed, not /dev/zero.
        fs::remove_all(french);
        logged.clear();
        c.make();
        SetLanguage("French");
        EXPECT_EQ(GetString("score", "分数"), "Score") << c.name;
        // A language that simply has no file is an ordinary case and falls back without a word;
        // something unusable in its place is logged once.
        if (c.reason) {
            ASSERT_EQ(logged.lines().size(), 1u) << c.name << "\n" << logged;
            EXPECT_TRUE(logged.contains(french.string() + "' " + c.reason)) << c.name << "\n"
                                                                            << logged;
        } else {
            EXPECT_TRUE(logged.lines().empty()) << c.name << "\n" << logged;
        }
    }
}

TEST_F(LanguageFiles, an_english_table_that_cannot_be_read_leaves_the_defaults) {
    // SetUp has written a regular file here, and mkfifo needs the path free. French has no file at
    // all, so the search goes on to English and ends at the defaults.
    fs::remove(table("English"));
    ASSERT_EQ(::mkfifo(table("English").c_str(), 0600), 0);
    SetLanguage("French");
    EXPECT_EQ(GetString("score", "分数"), "分数");
    EXPECT_TRUE(logged.contains(table("English").string() + "' is not a regular file")) << logged;
    EXPECT_TRUE(logged.contains("texts use their defaults")) << logged;
}

// What counts is the file a link leads to: this one is regular and is read without a log line,
// while the link to /dev/zero above is refused.
TEST_F(LanguageFiles, a_linked_table_is_read_through_the_link) {
    const fs::path elsewhere = assets / "french-texts.txt";
    std::ofstream(elsewhere) << "score=Points\n";
    fs::create_symlink(elsewhere, table("French"));
    SetLanguage("French");
    EXPECT_EQ(GetString("score", "分数"), "Points");
    EXPECT_TRUE(logged.lines().empty()) << logged;
}

TEST_F(LanguageFiles, faulty_lines_are_logged_with_file_and_line_and_the_rest_is_read) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string score;  // the text read for "score" (default "分数")
        const char* fault;  // what the one log line says, after "French.txt:N: "
        int line;
    };
    // A line with a NUL byte is dropped whole, and "score" then gives its default, not the English
    // text, since the French table itself was read. Bytes that are not UTF-8 each become U+FFFD,
    // and a text of 5000 bytes is logged but kept. A U+FFFD really in the file is no fault.
    const Case cases[] = {
        {"no '='", "merged=M\nno equals sign\nscore=Points", "Points", "no '='", 2},
        {"a NUL byte", "merged=M\nscore=Poi\0nts\n"s, "分数", "a NUL byte", 2},
        {"Latin-1 bytes", "merged=M\nscore=Caf\xE9 \xFF\n", "Caf\xEF\xBF\xBD \xEF\xBF\xBD",
         "not UTF-8", 2},
        {"an empty key", "=orphan\nmerged=M\nscore=Points", "Points", "an empty key", 1},
        {"a long text", "merged=M\nscore=" + std::string(5000, 'x'), std::string(5000, 'x'),
         "a text of 5000 bytes", 2},
        {"CRLF, a byte order mark and blank lines",
         "\xEF\xBB\xBFscore=Points\r\n\r\nmerged=M\r\n\n", "Points", nullptr, 0},
        {"a real U+FFFD", "merged=M\nscore=\xEF\xBF\xBD\n", "\xEF\xBF\xBD", nullptr, 0},
    };
    for (const Case& c : cases) {
        logged.clear();
        write("French", c.bytes);
        SetLanguage("French");
        EXPECT_EQ(GetString("score", "分数"), c.score) << c.name;
        // Every case holds this sound line, which shows that a fault costs no more than its own
        // line.
        EXPECT_EQ(GetString("merged", "合成"), "M") << c.name;
        if (c.fault) {
            ASSERT_EQ(logged.lines().size(), 1u) << c.name << "\n" << logged;
            const std::string where =
                table("French").string() + ":" + std::to_string(c.line) + ": ";
            // rfind from position 0 matches only at the start, so the log line has to begin with
            // the file and the line number.
            EXPECT_EQ(logged.lines()[0].text.rfind(where, 0), 0u) << c.name << "\n" << logged;
            EXPECT_TRUE(logged.contains(c.fault)) << c.name << "\n" << logged;
        } else {
            EXPECT_TRUE(logged.lines().empty()) << c.name << "\n" << logged;
        }
    }
}

TEST_F(LanguageFiles, a_file_of_faulty_lines_logs_a_few_and_counts_the_rest) {
    std::string utf16Like;
    for (int i = 0; i < 1000; ++i) {
        // The s suffix keeps the NUL bytes, where a plain literal would end at the first one. Each
        // round adds one faulty line.
        utf16Like += "s\0c\0=\0x\0\n"s;
    }
    write("French", "score=Points\n" + utf16Like);
    SetLanguage("French");
    EXPECT_EQ(GetString("score", "分数"), "Points");
    ASSERT_EQ(logged.lines().size(), 11u) << logged;
    EXPECT_TRUE(logged.contains(table("French").string() + ":2: a NUL byte")) << logged;
    EXPECT_TRUE(logged.contains("990 more faulty lines")) << logged;
}

TEST_F(LanguageFiles, a_language_name_that_is_not_a_plain_word_gets_english) {
    // Lies just outside Lang, where "../secret" would lead if the name were joined to the path as
    // it is. The text "Secret" would then give it away.
    std::ofstream(assets / "secret.txt") << "score=Secret\n";
    const std::string names[] = {"../secret", "", "Fr\0ench"s, "Lang/../secret"};
    for (const std::string& name : names) {
        logged.clear();
        SetLanguage(name);
        EXPECT_EQ(GetString("score", "分数"), "Score") << name;
        ASSERT_EQ(logged.lines().size(), 1u) << logged;
        EXPECT_TRUE(logged.contains("is not a plain word")) << logged;
        // The name with a NUL byte is reported too, but the byte itself must not get into the log.
        EXPECT_EQ(logged.lines()[0].text.find('\0'), std::string::npos);
    }
}

// A file that can be read but yields no entry is still the chosen table, so the texts are the
// defaults and not English, unlike with a file that cannot be used.
TEST_F(LanguageFiles, a_table_without_entries_leaves_every_text_at_its_default_and_says_so) {
    for (const char* bytes : {"", "\xEF\xBB\xBF", "\r\n\n\r\n", "no entry here\n"}) {
        logged.clear();
        write("French", bytes);
        SetLanguage("French");
        EXPECT_EQ(GetString("score", "分数"), "分数") << testing::PrintToString(bytes);
        // The number of lines is left open, because the case without '=' also logs its faulty
        // line.
        EXPECT_TRUE(logged.contains(table("French").string() + " holds no texts")) << logged;
    }
}
