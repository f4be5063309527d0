/*
 * Turns the word given for a theme into a choice, and a choice into the scheme to draw with. Light
 * and dark are answered here; `system` alone reaches systemColorScheme(), which is asked anew on
 * each call.
 */
#include <engine/platform/ColorScheme.hpp>

namespace engine {

Parsed<ColorSchemeChoice> parseColorSchemeChoice(std::string_view text) {
    Parsed<ColorSchemeChoice> result;
    if (text == "light") {
        result.value = ColorSchemeChoice::light;
    } else if (text == "dark") {
        result.value = ColorSchemeChoice::dark;
    } else if (text == "system") {
        result.value = ColorSchemeChoice::system;
    } else {
        // The value stays as constructed here, so a caller has to look at the error first.
        result.error = "expected light, dark or system, got " + quoted(text);
    }
    return result;
}

ColorScheme resolveColorScheme(ColorSchemeChoice choice) {
    switch (choice) {
        case ColorSchemeChoice::light:
            return ColorScheme::light;
        case ColorSchemeChoice::dark:
            return ColorScheme::dark;
        case ColorSchemeChoice::system:
            break;
    }
    return systemColorScheme();
}

}  // namespace engine
