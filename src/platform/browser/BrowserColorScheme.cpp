// The browser's light or dark preference: the page's prefers-color-scheme, which the page reads
// too for its own colours around the game.
#include <emscripten/emscripten.h>

#include <engine/platform/ColorScheme.hpp>

namespace engine {

namespace {

EM_JS(int, pagePrefersDark, (), {
    return window.matchMedia && window.matchMedia('(prefers-color-scheme: dark)').matches ? 1 : 0;
});

}  // namespace

ColorScheme systemColorScheme() {
    return pagePrefersDark() != 0 ? ColorScheme::dark : ColorScheme::light;
}

}  // namespace engine
