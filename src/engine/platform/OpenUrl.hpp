// Which links the game opens, for its "rate", "more games" and "contact" buttons: only web and
// mail links, so that a link from settings or a server cannot start a program or open a local
// file. Each host bridge opens them its own way (the desktop's through xdg-open, XdgOpen.hpp in
// platform/desktop; the browser's in a new tab) and refuses any other.
#pragma once

#include <string_view>

namespace engine {

// True for an http:// or https:// link (scheme in any case) with a host that is not empty, or a
// mailto: link as isMailtoLink takes it (one address, at most a subject and a body), with no
// control characters (C0, DEL or C1 in UTF-8).
bool isOpenableUrl(std::string_view url);

}  // namespace engine
