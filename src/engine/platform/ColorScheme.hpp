// The light or dark look the system asks programs for, and the choice a player makes over it
// (--theme light|dark|system).
#pragma once

#include <string_view>

#include <engine/core/UserText.hpp>

namespace engine {

enum class ColorScheme { light, dark };

// What --theme names: a scheme, or whatever the system prefers.
enum class ColorSchemeChoice { light, dark, system };

// "light", "dark" or "system", exactly.
Parsed<ColorSchemeChoice> parseColorSchemeChoice(std::string_view text);

// The system's preference, which the platform reads: on the desktop the freedesktop appearance
// setting through the desktop portal, in the browser the page's prefers-color-scheme. Light when
// the system has no preference, has none to give (no portal, no session bus) or does not answer
// within a second; it never fails.
ColorScheme systemColorScheme();

// The scheme a choice comes to: `system` asks the system.
ColorScheme resolveColorScheme(ColorSchemeChoice choice);

}  // namespace engine
