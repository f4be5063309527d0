// Language tables of any bytes: every entry the parser keeps is one line of valid UTF-8 with no
// "=" in its key or its text, and every faulty line it reports is a line of the table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <game/shared/LanguageHelper.hpp>

#include "FuzzSupport.hpp"

namespace {

bool isCleanPart(std::string_view part) {
    return part.find_first_of(std::string_view("=\n\r\0", 4)) == std::string_view::npos &&
           fuzz::isUtf8(part);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view table = fuzz::text(data, size);
    const auto lines = static_cast<std::size_t>(std::count(table.begin(), table.end(), '\n')) + 1;
    const game::LanguageHelper::ParsedTable parsed = game::LanguageHelper::parseTable(table);
    for (const auto& [key, text] : parsed.entries) {
        fuzz::check(isCleanPart(key), "a key is valid UTF-8 without '=' or a line break");
        fuzz::check(isCleanPart(text), "a text is valid UTF-8 without '=' or a line break");
    }
    std::size_t previous = 0;
    for (const game::LanguageHelper::TableFault& fault : parsed.faults) {
        fuzz::check(fault.line >= std::max<std::size_t>(previous, 1) && fault.line <= lines,
                    "faults name lines of the table in order");
        fuzz::check(fuzz::isOneLine(fault.what), "a fault is one line without control bytes");
        previous = fault.line;
    }
    if (table.find('=') == std::string_view::npos) {
        fuzz::check(parsed.entries.empty(), "a table without '=' holds no entries");
    }
    return 0;
}
