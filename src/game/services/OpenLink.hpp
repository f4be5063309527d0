// Opening one of the game's configured links (contact, rating, the game's page) through the host.
// A link that is not set, or is not a web or mail link, is refused here with a log line and never
// reaches the host, so a bad settings file cannot make the game start a program or open a file.
#pragma once

#include <string_view>

namespace game {

// Hands `url` to the host bridge; `what` names the link in the log line of a refusal. True when
// the host took the link.
bool openLink(std::string_view what, std::string_view url);

}  // namespace game
