// The language files the game ships: each is well formed, holds exactly the keys English holds,
// is reached from a device set to its language, and draws with the shipped font.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/platform/DeviceLanguage.hpp>
#include <engine/render/Font.hpp>
#include <game/shared/LanguageHelper.hpp>

namespace {

namespace fs = std::filesystem;

// The bytes are kept exactly as stored, so that a test can look for marks and line ends that the
// parser may pass over.
struct LanguageFile {
    std::string language;  // the file name without ".txt"
    std::string bytes;
};

// Every Lang/*.txt of the game's assets, by language name.
std::vector<LanguageFile> shippedFiles() {
    std::vector<LanguageFile> files;
    // Each entry of the folder is taken, whatever its extension, so a stray file there is tested
    // as a language too.
    for (const auto& entry : fs::directory_iterator(fs::path(QUONTERRA_ASSETS_DIR) / "Lang")) {
        // Binary, as a text stream may turn CR LF into LF on some platforms and hide a carriage
        // return.
        std::ifstream in(entry.path(), std::ios::binary);
        files.push_back({entry.path().stem().string(),
                         {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
    }
    // A directory is listed in no set order; sorting keeps the order of the failures the same from
    // run to run.
    std::sort(files.begin(), files.end(),
              [](const LanguageFile& a, const LanguageFile& b) { return a.language < b.language; });
    return files;
}

// The keys come from the game's own parser, so a line it drops counts as a missing key.
std::set<std::string> keysOf(const LanguageFile& file) {
    std::set<std::string> keys;
    for (const auto& [key, text] : game::LanguageHelper::parseTable(file.bytes).entries) {
        keys.insert(key);
    }
    return keys;
}

// Upper-case digits without padding: 0xE9 gives "U+E9" and 0x5206 gives "U+5206".
std::string hex(char32_t codepoint) {
    std::ostringstream out;
    out << "U+" << std::uppercase << std::hex << static_cast<unsigned>(codepoint);
    return out.str();
}

}  // namespace

// The raw bytes are checked besides the parser's faults, because the parser lets some slips
// through without a fault, such as a stray space or a carriage return.
TEST(ShippedLanguageFiles, every_file_is_one_clean_key_and_text_per_line) {
    for (const LanguageFile& file : shippedFiles()) {
        SCOPED_TRACE(file.language);
        EXPECT_FALSE(file.bytes.starts_with("\xEF\xBB\xBF")) << "a byte order mark";
        EXPECT_EQ(file.bytes.find('\r'), std::string::npos) << "a carriage return";
        EXPECT_TRUE(file.bytes.ends_with('\n')) << "no line feed after the last line";
        EXPECT_TRUE(game::LanguageHelper::parseTable(file.bytes).faults.empty());
        std::istringstream lines(file.bytes);
        std::size_t number = 0;
        std::set<std::string> seen;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            const std::size_t equals = line.find('=');
            // An assertion, since the split below needs the position. It ends the whole test, so
            // later lines and files go unchecked until this one is mended. A blank line fails here
            // too.
            ASSERT_NE(equals, std::string::npos) << "line " << number << ": " << line;
            const std::string key = line.substr(0, equals);
            const std::string text = line.substr(equals + 1);
            // The parser ends a text at a second '=': "store=Shop=Now" would show only "Shop".
            EXPECT_EQ(text.find('='), std::string::npos) << "line " << number << ": " << line;
            EXPECT_FALSE(key.empty() || text.empty()) << "line " << number << ": " << line;
            EXPECT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"),
                      std::string::npos)
                << "line " << number << ": " << line;
            // Nothing trims the texts, so a space at either end would reach the screen.
            EXPECT_FALSE(text.starts_with(' ') || text.ends_with(' '))
                << "line " << number << ": " << line;
            // With a repeated key the later line wins, and the earlier text would be lost.
            EXPECT_TRUE(seen.insert(key).second) << "line " << number << " repeats " << key;
        }
    }
}

// Compared in both directions: a key missing from a language would show the caller's default
// there, and a key English lacks has no text to fall back on.
TEST(ShippedLanguageFiles, every_file_has_exactly_the_keys_english_has) {
    const std::vector<LanguageFile> files = shippedFiles();
    const auto english = std::find_if(
        files.begin(), files.end(), [](const LanguageFile& f) { return f.language == "English"; });
    // The iterator is dereferenced next, so the test must stop here if there is no English file.
    ASSERT_NE(english, files.end());
    const std::set<std::string> expected = keysOf(*english);
    for (const LanguageFile& file : files) {
        const std::set<std::string> keys = keysOf(file);
        for (const std::string& key : expected) {
            EXPECT_TRUE(keys.contains(key)) << file.language << " lacks " << key;
        }
        for (const std::string& key : keys) {
            EXPECT_TRUE(expected.contains(key))
                << file.language << " has " << key << ", which English lacks";
        }
    }
}

TEST(ShippedLanguageFiles, a_device_set_to_each_shipped_language_gets_that_file) {
    // A new language file needs an entry here as well, and an entry needs its file: the test
    // checks both ways.
    const std::map<std::string, std::string> localeOf = {
        {"ChineseSimplified", "zh_CN.UTF-8"},
        {"ChineseTraditional", "zh_TW.UTF-8"},
        {"English", "en_US.UTF-8"},
        {"French", "fr_FR.UTF-8"},
        {"German", "de_DE.UTF-8"},
        {"Japanese", "ja_JP.UTF-8"},
        {"Korean", "ko_KR.UTF-8"},
        {"Portuguese", "pt_BR.UTF-8"},
        {"Russian", "ru_RU.UTF-8"},
        {"Spanish", "es_ES.UTF-8"},
    };
    // SetLanguage and GetString work on the active engine's table, so an engine must live through
    // the whole loop.
    const engine::Engine engine;
    std::set<std::string> shipped;
    for (const LanguageFile& file : shippedFiles()) {
        shipped.insert(file.language);
        const auto locale = localeOf.find(file.language);
        ASSERT_NE(locale, localeOf.end()) << file.language << " is no language a device reports";
        // Takes the game's whole way from the locale to the text and compares it with the file
        // parsed directly. A locale mapped to the wrong language, or a fall back to English, shows
        // as differing texts.
        game::LanguageHelper::SetLanguage(engine::languageFromLocale(locale->second));
        const auto entries = game::LanguageHelper::parseTable(file.bytes).entries;
        for (const auto& [key, text] : entries) {
            EXPECT_EQ(game::LanguageHelper::GetString(key, "?"), text)
                << file.language << " " << key;
        }
    }
    // The loop above visits only files that exist, so a file that has gone is noticed only here.
    for (const auto& [language, locale] : localeOf) {
        EXPECT_TRUE(shipped.contains(language)) << "no file for " << language;
    }
}

TEST(ShippedLanguageFiles, every_character_of_every_file_has_a_glyph_in_the_shipped_font) {
    const auto file = engine::findDefaultFont();
    ASSERT_TRUE(file);
    const auto font = engine::Font::load(*file);
    ASSERT_NE(font, nullptr);
    for (const LanguageFile& language : shippedFiles()) {
        std::set<std::string> missing;
        // The loop has no step of its own: decodeUtf8 moves i past the character it reads, which
        // may take several bytes.
        for (std::size_t i = 0; i < language.bytes.size();) {
            const char32_t codepoint = engine::decodeUtf8(language.bytes, i);
            // Line feeds separate entries and are not drawn. Keys and equals signs are checked
            // along with the texts, as the whole file is walked.
            if (codepoint != U'\n' && !font->hasGlyph(codepoint)) {
                // A set, so a character used many times is reported once.
                missing.insert(hex(codepoint));
            }
        }
        EXPECT_TRUE(missing.empty())
            << language.language << " uses characters the font lacks ("
            << ::testing::PrintToString(missing) << "): run scripts/make-font-subset";
    }
}
