/*
 * Keeps one process-wide table of translated texts. Setting a language empties the table, loads
 * that language's resource or the English one, and replaces the contents with the parsed entries;
 * lookups then read the table and fall back to the caller's default.
 */
#include <engine/core/Log.hpp>
#include <engine/core/Resources.hpp>
#include <game/screens/LanguageHelper.hpp>

namespace game::LanguageHelper {

namespace {

// Being a local static, the table is built on first use, so calls made during static
// initialisation find it ready.
std::map<std::string, std::string, std::less<>>& table() {
    static std::map<std::string, std::string, std::less<>> entries;
    return entries;
}

}  // namespace

std::map<std::string, std::string, std::less<>> parseTable(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != '\r') {
            clean.push_back(c);
        }
    }
    std::map<std::string, std::string, std::less<>> entries;
    // The views below point into the cleaned copy, so keys and texts are copied into strings
    // before it goes.
    std::string_view rest = clean;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const std::size_t first = line.find('=');
        if (first == std::string_view::npos) {
            continue;
        }
        // The line "play=Go=old" gives the key "play" and the text "Go".
        const std::string_view afterKey = line.substr(first + 1);
        entries.insert_or_assign(std::string(line.substr(0, first)),
                                 std::string(afterKey.substr(0, afterKey.find('='))));
    }
    return entries;
}

void SetLanguage(std::string_view lanStr) {
    // Cleared before loading, so that when both resources are missing no texts of the previous
    // language remain.
    table().clear();
    const engine::Resources& resources = engine::Resources::current();
    std::optional<std::string> text = resources.loadText("Lang/" + std::string(lanStr));
    if (!text) {
        text = resources.loadText("Lang/English");
    }
    if (!text) {
        engine::log::error("the language table Lang/English is missing; texts use their defaults");
        return;
    }
    table() = parseTable(*text);
}

std::string GetString(std::string_view name, std::string_view defaultValue) {
    const auto& entries = table();
    const auto it = entries.find(name);
    return it != entries.end() ? it->second : std::string(defaultValue);
}

}  // namespace game::LanguageHelper
