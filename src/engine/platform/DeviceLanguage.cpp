/*
 * Turns a locale name into one of a fixed set of English language names. deviceLanguage picks the
 * locale from the environment and hands it to languageFromLocale, which cuts off encoding and
 * modifier, splits the rest into lower-case subtags and looks the first one up in a table. Chinese
 * takes a path of its own, because there the later subtags decide the name. The tables are
 * constants, so no state is kept between calls.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include <engine/platform/DeviceLanguage.hpp>

namespace engine {

namespace {

struct CodeName {
    std::string_view code;  // ISO 639-1, lower case
    std::string_view name;
};

// Several codes may share one name, as nb, nn and no do. Chinese has no entry because
// chineseVariant names it. A name added here must also stand in `names`, or isLanguageName refuses
// what languageFromLocale returns.
constexpr std::array languages{
    CodeName{"af", "Afrikaans"},     CodeName{"ar", "Arabic"},
    CodeName{"eu", "Basque"},        CodeName{"be", "Belarusian"},
    CodeName{"bg", "Bulgarian"},     CodeName{"ca", "Catalan"},
    CodeName{"cs", "Czech"},         CodeName{"da", "Danish"},
    CodeName{"nl", "Dutch"},         CodeName{"en", "English"},
    CodeName{"et", "Estonian"},      CodeName{"fo", "Faroese"},
    CodeName{"fi", "Finnish"},       CodeName{"fr", "French"},
    CodeName{"de", "German"},        CodeName{"el", "Greek"},
    CodeName{"he", "Hebrew"},        CodeName{"hu", "Hungarian"},
    CodeName{"is", "Icelandic"},     CodeName{"id", "Indonesian"},
    CodeName{"it", "Italian"},       CodeName{"ja", "Japanese"},
    CodeName{"ko", "Korean"},        CodeName{"lv", "Latvian"},
    CodeName{"lt", "Lithuanian"},    CodeName{"nb", "Norwegian"},
    CodeName{"nn", "Norwegian"},     CodeName{"no", "Norwegian"},
    CodeName{"pl", "Polish"},        CodeName{"pt", "Portuguese"},
    CodeName{"ro", "Romanian"},      CodeName{"ru", "Russian"},
    CodeName{"sr", "SerboCroatian"}, CodeName{"hr", "SerboCroatian"},
    CodeName{"bs", "SerboCroatian"}, CodeName{"sh", "SerboCroatian"},
    CodeName{"sk", "Slovak"},        CodeName{"sl", "Slovenian"},
    CodeName{"es", "Spanish"},       CodeName{"sv", "Swedish"},
    CodeName{"th", "Thai"},          CodeName{"tr", "Turkish"},
    CodeName{"uk", "Ukrainian"},     CodeName{"vi", "Vietnamese"},
};

// The size is written out: with fewer entries than 43 the rest would be empty names, and
// isLanguageName would then accept an empty string. Plain "Chinese" is accepted as a name, though
// languageFromLocale never returns it.
constexpr std::array<std::string_view, 43> names{
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

// Changes only ASCII letters, so the result does not depend on the C library's current locale.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return lower;
}

// "zh_Hant_TW" and "zh-TW" both give {"zh", "hant", "tw"} and {"zh", "tw"}.
std::vector<std::string> lowerCaseSubtags(std::string_view name) {
    // The list is never empty: an empty name gives one empty subtag, which lets callers use
    // front() unchecked.
    std::vector<std::string> subtags;
    for (;;) {
        // Without a further separator `end` is npos, and substr then takes all that is left.
        const auto end = name.find_first_of("_-");
        subtags.push_back(lowerCase(name.substr(0, end)));
        if (end == std::string_view::npos) {
            return subtags;
        }
        name.remove_prefix(end + 1);
    }
}

// Skips the first subtag, the language itself, so `subtags` must hold at least one entry.
std::string chineseVariant(const std::vector<std::string>& subtags) {
    const auto has = [&](std::string_view tag) {
        return std::find(subtags.begin() + 1, subtags.end(), tag) != subtags.end();
    };
    // The script says it when given; otherwise the region does.
    if (has("hans")) {
        // Tested before the regions so that the script wins: "zh_Hans_HK" is simplified although
        // HK alone means traditional.
        return "ChineseSimplified";
    }
    if (has("hant") || has("tw") || has("hk") || has("mo")) {
        return "ChineseTraditional";
    }
    return "ChineseSimplified";
}

}  // namespace

std::span<const std::string_view> languageNames() {
    return names;
}

bool isLanguageName(std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string languageFromLocale(std::string_view locale) {
    // "de_DE@euro" becomes "de_DE", whose subtags {"de", "de"} lead to German. With neither mark
    // in it the whole text is kept.
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    // Compared after the cut, so "C.UTF-8" counts as "C" too, and before lower-casing, so the
    // match is case-sensitive.
    if (name == "C" || name == "POSIX") {
        return "English";
    }
    const std::vector<std::string> subtags = lowerCaseSubtags(name);
    if (subtags.front() == "zh") {
        return chineseVariant(subtags);
    }
    const auto known = std::find_if(languages.begin(), languages.end(), [&](const CodeName& entry) {
        return entry.code == subtags.front();
    });
    return known == languages.end() ? "Unknown" : std::string(known->name);
}

std::string deviceLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to nothing counts as unset. The first one with a value decides even when
        // its language is not known: LC_ALL=xx with LANG=de_DE gives "Unknown".
        if (value != nullptr && *value != '\0') {
            return languageFromLocale(value);
        }
    }
    return languageFromLocale("C");
}

}  // namespace engine
