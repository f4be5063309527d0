// Opening a link in the desktop's browser or mail program, through xdg-open: the desktop host
// bridge's way of opening the links the game opens (engine/platform/OpenUrl.hpp).
#pragma once

#include <string_view>

namespace engine {

// Hands an openable link to xdg-open as its single argument (no shell) and returns true once
// xdg-open was started; the game never waits for it. Refuses any other link with a warning.
bool openUrl(std::string_view url);

}  // namespace engine
