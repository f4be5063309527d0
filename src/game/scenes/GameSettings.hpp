// The game's configuration: the addresses behind its links and the advertising settings, read
// from assets/settings.json and, over it, from a file the player names (--settings FILE).
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Every field but feedbackMail is an http, https or mailto link (engine::isOpenableUrl: a mailto
// link holds one address and at most a subject and a body).
struct LinkSettings {
    std::string contactUsURL;
    std::string iOSAppStoreUrl;
    std::string androidAppStoreUrl;
    std::string TwitterUrl;
    std::string FacebookUrl;
    std::string gamePageUrl;   // the game's own store page
    std::string feedbackMail;  // a bare address (engine::isMailAddress); the game makes the link
};

// The advertising component's settings, under its own field names; the defaults are the
// component's (the built-in file sets the game's values).
struct AdSettings {
    std::string service = "house";  // "house" (the game's own cards) or "none" (every load fails)
    bool canShowInt = false;
    int MinimumToShowInt = 0;  // seconds
    int MaxmumToShowInt = 0;   // seconds, excluded; equal bounds give that value
    bool canShowBanner = false;
    std::string bannerAdPosition = "Bottom";  // one of kBannerAdPositions
    std::string InterstitialAndroidAdUnitId;
    std::string RewardedAndroidAdUnitId;
    std::string BannerAndroidAdUnitId;
};

// The screen positions a banner may take, as an ads SDK names them.
inline constexpr std::array<std::string_view, 7> kBannerAdPositions{
    "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
// The longest wait between interstitials a file may ask for: a day.
inline constexpr int kMaxAdWaitSeconds = 86400;
// A settings file larger than this is refused unread.
inline constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;

struct GameSettings {
    LinkSettings links;
    AdSettings ads;
};

struct SettingsLoad {
    GameSettings settings;              // the built-in values with the player's over them
    std::string error;                  // names the file and the key; empty when ok()
    std::vector<std::string> warnings;  // unknown keys, each naming the file and the key
    bool ok() const { return error.empty(); }
};

// The built-in settings file of an assets folder.
std::filesystem::path builtInSettingsFile(const std::filesystem::path& assetsFolder);

// Reads `builtIn`, then `playerFile` (when not empty) over it: the keys a file names replace
// the values before it, the rest stay. Both files are held to the same rules: a readable
// regular file of at most kMaxSettingsBytes holding a JSON object whose "links" and "ads" are
// objects, each known key with a value of its type and range. The first fault is the error; an
// unknown key is only a warning.
SettingsLoad loadGameSettings(const std::filesystem::path& builtIn,
                              const std::filesystem::path& playerFile = {});

}  // namespace game
