// Opening a link in the desktop's browser or mail program, for the game's "rate", "more games"
// and "contact" buttons. Only web and mail links are opened, so that a link from settings or a
// server cannot start a program or open a local file.
#pragma once

#include <string_view>

namespace engine {

// True for an http:// or https:// link (scheme in any case) with a host that is not empty, or a
// mailto: link as isMailtoLink takes it (one address, at most a subject and a body), with no
// control characters (C0, DEL or C1 in UTF-8).
bool isOpenableUrl(std::string_view url);

// Hands an openable link to xdg-open as its single argument (no shell) and returns true once
// xdg-open was started; the game never waits for it. Refuses any other link with a warning.
bool openUrl(std::string_view url);

}  // namespace engine
