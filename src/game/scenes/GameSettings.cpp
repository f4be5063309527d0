/*
 * Builds a GameSettings from one or two JSON files, the second applied over the first on the same
 * object. Each file is read, parsed and handed section by section to readers that check a value
 * and then write its field in place. A bad value throws a SettingsFault that names only the key;
 * applyFile puts the file's name in front, and loadGameSettings turns the exception into the
 * result's error text. Unknown keys take a separate path: they are collected while reading and
 * become warnings.
 */
#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include <engine/platform/MailLink.hpp>
#include <engine/platform/OpenUrl.hpp>
#include <engine/platform/ReadFile.hpp>
#include <game/scenes/GameSettings.hpp>

namespace game {

namespace {

using nlohmann::json;

// Both limits count bytes of the dumped JSON text, its quotes and escapes included.
constexpr std::size_t kLongestShown = 40;
constexpr std::size_t kCutShown = 32;

// A fault of one file; its text names the key, the loader adds the file.
class SettingsFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A JSON value for a message: strings quoted and escaped as JSON writes them, long ones cut.
std::string shown(const json& value) {
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default one would throw
    // in the middle of building a message. Non-ASCII characters are left unescaped, so the cut
    // below has to mind multi-byte ones.
    const std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() <= kLongestShown) {
        return text;
    }
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so that no character is split. With a
    // three-byte character at bytes 31 to 33, text[32] is a continuation byte and text[31] the
    // lead, so 31 bytes are kept.
    std::size_t cut = kCutShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    // The size is that of the whole dumped text: a string of 60 plain letters dumps to 62 bytes
    // and is followed by "... (62 bytes)".
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Joins section and key with a dot, as in "ads.service"; an empty section stands for the top
// level. Keys come from the file too, so they are escaped and cut like values.
std::string shownKey(std::string_view section, const std::string& key) {
    return shown(json(section.empty() ? key : std::string(section) + "." + key));
}

// "got a string", "got -5": numbers are short enough to show, other values only by kind.
std::string got(const json& value) {
    switch (value.type()) {
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
        case json::value_t::boolean:
            return "got " + value.dump();
        case json::value_t::null:
            return "got null";
        case json::value_t::object:
            return "got an object";
        case json::value_t::array:
            return "got an array";
        default:
            return "got a " + std::string(value.type_name());
    }
}

// Never returns, so the readers can use a value right after their check without an else branch.
[[noreturn]] void fail(std::string_view section, const std::string& key, const std::string& what) {
    throw SettingsFault(shownKey(section, key) + ": " + what);
}

// The cast to unsigned is needed where char is signed: bytes from 0x80 up would be negative there,
// fall below 0x20 and make any non-ASCII text count as control characters.
bool hasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// The type is tested first because get() throws the JSON library's own exception on a mismatch.
// That type does not derive from std::runtime_error, so it would pass by the handlers in applyFile
// and loadGameSettings.
std::string readText(std::string_view section, const std::string& key, const json& value) {
    if (!value.is_string()) {
        fail(section, key, "expected a string, " + got(value));
    }
    return value.get<std::string>();
}

// Nothing is converted: 0, 1 and "true" are refused like any other non-boolean.
bool readFlag(std::string_view section, const std::string& key, const json& value) {
    if (!value.is_boolean()) {
        fail(section, key, "expected true or false, " + got(value));
    }
    return value.get<bool>();
}

// The range is checked in 64 bits, in the signedness the value is stored with, before it is
// narrowed to int; narrowed first, 4294967297 could pass as 1. 86400 is accepted, while 86401, -5
// and 30.0 (stored as a float) are refused.
int readSeconds(std::string_view section, const std::string& key, const json& value) {
    const bool whole = value.is_number_integer();
    const bool inRange =
        whole && (value.is_number_unsigned() ? value.get<std::uint64_t>() <= kMaxAdWaitSeconds
                                             : value.get<std::int64_t>() >= 0 &&
                                                   value.get<std::int64_t>() <= kMaxAdWaitSeconds);
    if (!inRange) {
        fail(section, key,
             "expected a whole number of seconds from 0 to " + std::to_string(kMaxAdWaitSeconds) +
                 ", " + got(value));
    }
    return value.get<int>();
}

// An empty string passes. The message leaves the value out.
std::string readUnitId(std::string_view section, const std::string& key, const json& value) {
    const std::string text = readText(section, key, value);
    if (hasControlCharacter(text)) {
        fail(section, key, "expected a string without control characters");
    }
    return text;
}

// Writes `into` only once the link is accepted. The mailto test after that merely picks the
// message, so that a refused mailto link is told the form it must have.
void readLink(std::string_view section, const std::string& key, const json& value,
              std::string& into) {
    const std::string text = readText(section, key, value);
    if (engine::isOpenableUrl(text)) {
        into = text;
        return;
    }
    if (engine::hasMailtoScheme(text)) {
        fail(section, key,
             "expected a mailto link of one address (name@example.org) with at most the subject "
             "and body parameters, got " +
                 shown(value));
    }
    fail(section, key, "expected an http, https or mailto link, got " + shown(value));
}

// Key names match exactly, case included, so "gamePageURL" would be reported as unknown. The JSON
// object iterates in sorted key order, so with several faults the one reported is the first by
// name, not by place in the file.
void readLinks(const json& links, LinkSettings& into, std::vector<std::string>& unknown) {
    constexpr std::string_view section = "links";
    for (const auto& [key, value] : links.items()) {
        if (key == "contactUsURL") {
            readLink(section, key, value, into.contactUsURL);
        } else if (key == "iOSAppStoreUrl") {
            readLink(section, key, value, into.iOSAppStoreUrl);
        } else if (key == "androidAppStoreUrl") {
            readLink(section, key, value, into.androidAppStoreUrl);
        } else if (key == "TwitterUrl") {
            readLink(section, key, value, into.TwitterUrl);
        } else if (key == "FacebookUrl") {
            readLink(section, key, value, into.FacebookUrl);
        } else if (key == "gamePageUrl") {
            readLink(section, key, value, into.gamePageUrl);
        } else if (key == "feedbackMail") {
            // A bare address rather than a link, so it has its own check instead of readLink.
            const std::string text = readText(section, key, value);
            if (!engine::isMailAddress(text)) {
                fail(section, key,
                     "expected a mail address such as name@example.org, got " + shown(value));
            }
            into.feedbackMail = text;
        } else {
            unknown.push_back(shownKey(section, key));
        }
    }
}

// Built from the same array the check in readAds searches, so the message and the accepted values
// stay in step.
std::string bannerPositionList() {
    std::string list;
    for (const std::string_view position : kBannerAdPositions) {
        list += (list.empty() ? "" : ", ") + std::string(position);
    }
    return list;
}

void readAds(const json& ads, AdSettings& into, std::vector<std::string>& unknown) {
    constexpr std::string_view section = "ads";
    for (const auto& [key, value] : ads.items()) {
        if (key == "service") {
            const std::string text = readText(section, key, value);
            if (text != "house" && text != "none") {
                fail(section, key, "expected \"house\" or \"none\", got " + shown(value));
            }
            into.service = text;
        } else if (key == "canShowInt") {
            into.canShowInt = readFlag(section, key, value);
        } else if (key == "MinimumToShowInt") {
            into.MinimumToShowInt = readSeconds(section, key, value);
        } else if (key == "MaxmumToShowInt") {
            into.MaxmumToShowInt = readSeconds(section, key, value);
        } else if (key == "canShowBanner") {
            into.canShowBanner = readFlag(section, key, value);
        } else if (key == "bannerAdPosition") {
            const std::string text = readText(section, key, value);
            // The comparison is case-sensitive: "bottom" is refused.
            if (std::find(kBannerAdPositions.begin(), kBannerAdPositions.end(), text) ==
                kBannerAdPositions.end()) {
                fail(section, key,
                     "expected one of " + bannerPositionList() + ", got " + shown(value));
            }
            into.bannerAdPosition = text;
        } else if (key == "InterstitialAndroidAdUnitId") {
            into.InterstitialAndroidAdUnitId = readUnitId(section, key, value);
        } else if (key == "RewardedAndroidAdUnitId") {
            into.RewardedAndroidAdUnitId = readUnitId(section, key, value);
        } else if (key == "BannerAndroidAdUnitId") {
            into.BannerAndroidAdUnitId = readUnitId(section, key, value);
        } else {
            unknown.push_back(shownKey(section, key));
        }
    }
    // Checked after the loop because the bounds can come in either order, and on the merged values
    // because they can come from different files. If the built-in file sets 30 and 60 and the
    // player's file sets only a minimum of 90, then 90 > 60 is a fault. Equal bounds pass.
    if (into.MinimumToShowInt > into.MaxmumToShowInt) {
        throw SettingsFault("\"ads.MinimumToShowInt\" (" + std::to_string(into.MinimumToShowInt) +
                            ") is greater than \"ads.MaxmumToShowInt\" (" +
                            std::to_string(into.MaxmumToShowInt) + ")");
    }
}

// Returns a reference into `top`, which must outlive its use. A section given as null is a fault,
// not the same as one left out.
const json& section(const json& top, std::string_view name) {
    const json& value = top.at(std::string(name));
    if (!value.is_object()) {
        fail("", std::string(name), "expected an object, " + got(value));
    }
    return value;
}

// Where a parse error stopped, as a line and a column (both from 1).
std::string position(std::string_view text, std::size_t byte) {
    // The parser counts bytes from 1 and can report one past the end of the text, hence the step
    // down and the clamp.
    const std::size_t at = std::min(byte > 0 ? byte - 1 : 0, text.size());
    const std::string_view before = text.substr(0, at);
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const auto lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

json parseObject(const std::string& text) {
    // all_of is true for an empty range, so a file of zero bytes gets this message as well as one
    // of blanks only.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; })) {
        throw SettingsFault("the file is empty; expected a JSON object");
    }
    json top;
    try {
        top = json::parse(text);
    } catch (const json::parse_error& error) {
        throw SettingsFault("not valid JSON (" + position(text, error.byte) + ")");
    } catch (const json::out_of_range&) {
        // The parser reads a number beyond double's range (1e999) as this error, not a parse one.
        throw SettingsFault("not valid JSON (a number too large to hold)");
    }
    // A bare array, number or null is valid JSON and gets past the parser, so it is turned away
    // here.
    if (!top.is_object()) {
        throw SettingsFault("expected a JSON object at the top, " + got(top));
    }
    return top;
}

// One file over `settings`: every known key replaces its value, unknown keys are warnings.
void applyFile(const std::filesystem::path& file, GameSettings& settings,
               std::vector<std::string>& warnings) {
    const engine::ReadFileResult read = engine::readRegularFile(file, kMaxSettingsBytes);
    if (!read.ok()) {
        // Thrown outside the try below, so the `name` prefix is not added to it.
        throw std::runtime_error("settings file " + read.error);
    }
    const std::string name = "settings file '" + file.string() + "': ";
    try {
        const json top = parseObject(read.bytes);
        std::vector<std::string> unknown;
        for (const auto& [key, value] : top.items()) {
            if (key == "links") {
                readLinks(section(top, key), settings.links, unknown);
            } else if (key == "ads") {
                readAds(section(top, key), settings.ads, unknown);
            } else {
                unknown.push_back(shownKey("", key));
            }
        }
        // Reached only when the whole file was accepted; a file with a fault adds no warnings.
        for (const std::string& key : unknown) {
            warnings.push_back(name + "unknown key " + key + " is ignored");
        }
    } catch (const SettingsFault& fault) {
        // Rethrown as the base type with the file in front, so a SettingsFault never leaves this
        // function.
        throw std::runtime_error(name + fault.what());
    }
}

}  // namespace

std::filesystem::path builtInSettingsFile(const std::filesystem::path& assetsFolder) {
    return assetsFolder / "settings.json";
}

SettingsLoad loadGameSettings(const std::filesystem::path& builtIn,
                              const std::filesystem::path& playerFile) {
    SettingsLoad load;
    try {
        // The order decides which file wins. A fault in the built-in file skips the player's.
        // After any fault load.settings still holds whatever was applied before it, so check ok()
        // before using it.
        applyFile(builtIn, load.settings, load.warnings);
        if (!playerFile.empty()) {
            applyFile(playerFile, load.settings, load.warnings);
        }
    } catch (const std::runtime_error& error) {
        load.error = error.what();
    }
    return load;
}

}  // namespace game
