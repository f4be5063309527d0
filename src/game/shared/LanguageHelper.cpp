#include <algorithm>
#include <mutex>
#include <optional>

#include <engine/core/Context.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/Resources.hpp>
#include <engine/render/BoundedText.hpp>
#include <engine/render/Font.hpp>
#include <game/shared/LanguageHelper.hpp>

namespace game::LanguageHelper {

namespace {

constexpr std::string_view kFolder = "Lang";
constexpr std::string_view kFallback = "English";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
// A file of faulty lines (a UTF-16 file, say) logs this many of them and a count of the rest.
constexpr std::size_t kMaxLoggedFaults = 10;
constexpr std::size_t kMaxNameLength = 64;

using Table = std::map<std::string, std::string, std::less<>>;

// Each engine has a table of its own, so that two engines in one process (tests, a tool beside
// the game) never read each other's texts. A table is found by the engine active at the call; the
// link tells a gone engine from a new one made at the same address, and the tables of gone
// engines are dropped when a table is set.
struct EngineTable {
    engine::detail::ContextLink engine;
    Table entries;
};

std::mutex tablesMutex;  // engines on other threads have tables too

std::vector<EngineTable>& tables() {
    static std::vector<EngineTable> all;
    return all;
}

void store(Table entries) {
    engine::Context* active = engine::Context::active();
    const std::scoped_lock lock(tablesMutex);
    std::erase_if(tables(), [](const EngineTable& table) { return table.engine.get() == nullptr; });
    const auto own = std::find_if(tables().begin(), tables().end(), [&](const EngineTable& table) {
        return table.engine.get() == active;
    });
    if (own != tables().end()) {
        own->entries = std::move(entries);
    } else if (active) {
        tables().push_back({engine::detail::ContextLink(active), std::move(entries)});
    }
}

// The line with every byte that is not part of a UTF-8 sequence replaced by U+FFFD; nothing when
// the line is valid UTF-8 as it is.
std::optional<std::string> repairedUtf8(std::string_view line) {
    std::optional<std::string> repaired;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t start = i;
        const char32_t codepoint = engine::decodeUtf8(line, i);
        const std::string_view bytes = line.substr(start, i - start);
        const bool malformed = codepoint == 0xFFFD && bytes != kReplacement;
        if (malformed && !repaired) {
            repaired.emplace(line.substr(0, start));
        }
        if (repaired) {
            repaired->append(malformed ? kReplacement : bytes);
        }
    }
    return repaired;
}

// Language names are single words ("English", "ChineseSimplified"): a name with a separator or a
// dot could reach outside the language folder.
bool isPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) {
        return false;
    }
    for (const char c : name) {
        const bool letterOrDigit =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) {
            return false;
        }
    }
    return true;
}

// The name as it can stand in one log line: bytes outside printable ASCII as \xNN.
std::string printable(std::string_view name) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : name.substr(0, kMaxNameLength)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown.push_back(c);
        } else {
            shown += {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
        }
    }
    return name.size() > kMaxNameLength ? shown + "..." : shown;
}

void logFaults(const std::string& file, const std::vector<TableFault>& faults) {
    for (std::size_t i = 0; i < faults.size() && i < kMaxLoggedFaults; ++i) {
        engine::log::warning(file + ":" + std::to_string(faults[i].line) + ": " + faults[i].what);
    }
    if (faults.size() > kMaxLoggedFaults) {
        engine::log::warning(file + ": " + std::to_string(faults.size() - kMaxLoggedFaults) +
                             " more faulty lines are not listed");
    }
}

}  // namespace

ParsedTable parseTable(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text) {
        if (c != '\r') {
            clean.push_back(c);
        }
    }
    ParsedTable parsed;
    std::string_view rest = clean;
    for (std::size_t number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const auto fault = [&](std::string what) {
            parsed.faults.push_back({number, std::move(what)});
        };
        if (line.empty()) {
            continue;
        }
        if (line.find('\0') != std::string_view::npos) {
            fault("a NUL byte in the line; the line is ignored");
            continue;
        }
        const std::optional<std::string> repaired = repairedUtf8(line);
        if (repaired) {
            fault("bytes that are not UTF-8; they read as U+FFFD");
            line = *repaired;
        }
        const std::size_t first = line.find('=');
        if (first == std::string_view::npos) {
            fault("no '=' in the line; the line is ignored");
            continue;
        }
        if (first == 0) {
            fault("an empty key; no text is looked up by it");
        }
        const std::string_view afterKey = line.substr(first + 1);
        const std::string_view value = afterKey.substr(0, afterKey.find('='));
        if (value.size() > engine::BoundedText::kMaxBytes) {
            fault("a text of " + std::to_string(value.size()) + " bytes; a label shows the first " +
                  std::to_string(engine::BoundedText::kMaxBytes));
        }
        parsed.entries.insert_or_assign(std::string(line.substr(0, first)), std::string(value));
    }
    return parsed;
}

void SetLanguage(std::string_view lanStr) {
    store({});
    const engine::Resources& resources = engine::Resources::current();
    const auto load = [&](std::string_view language) {
        return resources.loadText(std::string(kFolder) + "/" + std::string(language));
    };
    std::string_view language = lanStr;
    std::optional<std::string> text;
    if (isPlainName(language)) {
        text = load(language);
    } else {
        engine::log::warning("the language name '" + printable(language) +
                             "' is not a plain word; the " + std::string(kFallback) +
                             " texts are used");
    }
    if (!text && language != kFallback) {
        language = kFallback;
        text = load(language);
    }
    if (!text) {
        engine::log::error(
            "the language table Lang/English cannot be read; texts use their defaults");
        return;
    }
    ParsedTable parsed = parseTable(*text);
    const std::filesystem::path file =
        resources.assetsFolder() / kFolder / (std::string(language) + ".txt");
    logFaults(file.string(), parsed.faults);
    if (parsed.entries.empty()) {
        engine::log::warning(file.string() + " holds no texts; every text uses its default");
    }
    store(std::move(parsed.entries));
}

std::string GetString(std::string_view name, std::string_view defaultValue) {
    const engine::Context* active = engine::Context::active();
    const std::scoped_lock lock(tablesMutex);
    for (const EngineTable& table : tables()) {
        if (active && table.engine.get() == active) {
            const auto it = table.entries.find(name);
            return it != table.entries.end() ? it->second : std::string(defaultValue);
        }
    }
    return std::string(defaultValue);
}

}  // namespace game::LanguageHelper
