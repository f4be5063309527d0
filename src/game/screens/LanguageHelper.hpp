// The language table: translated texts by key, loaded once from the text resource "Lang/<name>"
// chosen by the device language, with English as the fallback.
//
// Format: carriage returns are dropped and the text is split into lines; in each line the part
// before the first "=" is the key and the part up to a second "=" is the text (anything after
// is dropped). Nothing is trimmed; a later line replaces an earlier one with the same key; a line
// without "=" carries no entry.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace game::LanguageHelper {

// Replaces the table with the resource of that language (or English when there is none).
void SetLanguage(std::string_view lanStr);
// The text stored under `name`, or `defaultValue` when the table has no such key.
std::string GetString(std::string_view name, std::string_view defaultValue);

// The parser, for the loader and for tests.
std::map<std::string, std::string, std::less<>> parseTable(std::string_view text);

}  // namespace game::LanguageHelper
