/*
 * One table of name and key pairs serves both directions and the list for messages, so a key added
 * there is at once read, written and listed. Lookups scan it from the front.
 */
#include "KeyNames.hpp"

#include <array>
#include <utility>

namespace cli {

namespace {

// The size is spelled out: raise it with each new entry, since a size larger than the list would
// leave entries with empty names.
constexpr std::array<std::pair<std::string_view, engine::Key>, 15> kKeys{{
    {"A", engine::Key::A},
    {"B", engine::Key::B},
    {"C", engine::Key::C},
    {"D", engine::Key::D},
    {"O", engine::Key::O},
    {"P", engine::Key::P},
    {"R", engine::Key::R},
    {"S", engine::Key::S},
    {"Escape", engine::Key::Escape},
    {"Space", engine::Key::Space},
    {"Left", engine::Key::Left},
    {"Right", engine::Key::Right},
    {"Up", engine::Key::Up},
    {"Down", engine::Key::Down},
    {"Enter", engine::Key::Enter},
}};

}  // namespace

std::string_view nameOfKey(engine::Key key) {
    for (const auto& [keyName, known] : kKeys) {
        if (known == key) {
            return keyName;
        }
    }
    // keyNamed does not read this back, so a key missing from the table is written to an input log
    // as "?".
    return "?";
}

std::optional<engine::Key> keyNamed(std::string_view name) {
    std::string wanted(name);
    // Only single letters are folded: "a" becomes "A", but "escape" finds nothing.
    if (wanted.size() == 1 && wanted[0] >= 'a' && wanted[0] <= 'z') {
        wanted[0] = static_cast<char>(wanted[0] - 'a' + 'A');
    }
    for (const auto& [keyName, key] : kKeys) {
        if (keyName == wanted) {
            return key;
        }
    }
    return std::nullopt;
}

std::string knownKeyNames() {
    std::string names;
    for (const auto& [keyName, key] : kKeys) {
        names += (names.empty() ? "" : " ") + std::string(keyName);
    }
    return names;
}

}  // namespace cli
