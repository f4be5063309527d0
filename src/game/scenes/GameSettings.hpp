// The game's configuration: the addresses behind its links and the advertising settings, read
// from assets/settings.json and, over it, from a file the player names (--settings FILE).
#pragma once

#include <string>

namespace game {

struct LinkSettings {
    std::string contactUsURL;
    std::string iOSAppStoreUrl;
    std::string androidAppStoreUrl;
    std::string TwitterUrl;
    std::string FacebookUrl;
    std::string gamePageUrl;  // the game's own store page
    std::string feedbackMail;
};

struct GameSettings {
    LinkSettings links;
};

}  // namespace game
