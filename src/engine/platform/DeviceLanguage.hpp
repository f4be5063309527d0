// The language the device is set to, as the English language name the game's language files
// are named after ("Lang/<Name>.txt"): "English", "German", "ChineseSimplified", ..., "Unknown".
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

// Every name the device language may have, "Unknown" last: the names a --lang override accepts.
std::span<const std::string_view> languageNames();
// One of languageNames(), matched case-sensitively as the files are named.
bool isLanguageName(std::string_view name);

// The language of a POSIX locale name such as "zh_CN.UTF-8", "de_DE@euro" or "pt-BR". Chinese is
// told apart by script or region: Hans, CN, SG and plain "zh" are ChineseSimplified; Hant, TW,
// HK and MO are ChineseTraditional. "C" and "POSIX" are English, which is what a desktop shows
// without a locale. A code not in the list, and the empty string, are "Unknown".
std::string languageFromLocale(std::string_view locale);

// The language of the first non-empty of LC_ALL, LC_MESSAGES and LANG; English when none is set,
// since the C library then runs in the C locale.
std::string deviceLanguage();

}  // namespace engine
