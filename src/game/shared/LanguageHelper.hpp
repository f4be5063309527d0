// The language table: translated texts by key, loaded once from the text resource "Lang/<name>"
// chosen by the device language, with English as the fallback.
//
// Format: carriage returns are dropped and the text is split into lines; in each line the part
// before the first "=" is the key and the part up to a second "=" is the text (anything after
// is dropped). Nothing is trimmed; a later line replaces an earlier one with the same key; a line
// without "=" carries no entry. The file is UTF-8 (a leading byte order mark is skipped).
//
// A file that cannot be read (a folder, a FIFO, a device, over 256 KB) counts as missing; a file
// that holds no entries (an empty one) is read as it is, so every text keeps its default, and
// says so in the log. Faulty lines are logged with the file and the line: a line without "=" or
// with a NUL byte is ignored, bytes that are not UTF-8 are replaced by U+FFFD, an empty key and a
// text too long for a label are kept as the format reads them.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game::LanguageHelper {

// Replaces the active engine's table with the resource of that language (or English when there
// is none, or when the name is not a plain word). Every engine has a table of its own, empty
// until this is called in it.
void SetLanguage(std::string_view lanStr);
// The text stored under `name` in the active engine's table, or `defaultValue` when the table
// has no such key (or no engine is active).
std::string GetString(std::string_view name, std::string_view defaultValue);

// A line of a table that was read with a fault, and what the parser did with it.
struct TableFault {
    std::size_t line = 0;  // from 1
    std::string what;
};

struct ParsedTable {
    std::map<std::string, std::string, std::less<>> entries;
    std::vector<TableFault> faults;
};

// The parser, for the loader and for tests.
ParsedTable parseTable(std::string_view text);

}  // namespace game::LanguageHelper
