// The browser's answer to whether the network can be reached: the page's own online flag.
#include <emscripten/emscripten.h>

#include <engine/platform/Network.hpp>

namespace engine {

namespace {

EM_JS(int, pageIsOnline, (), { return navigator.onLine ? 1 : 0; });

}  // namespace

bool networkReachable() {
    return pageIsOnline() != 0;
}

}  // namespace engine
