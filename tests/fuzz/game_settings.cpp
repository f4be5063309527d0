// A player's settings file of any bytes over the built-in one: it is either refused with one
// line naming the file, or the settings it gives are all usable.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <game/scenes/GameSettings.hpp>

#include "FuzzSupport.hpp"

namespace {

bool isLink(std::string_view url) {
    std::string lower(url.substr(0, 8));
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which bytes above 127 give where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool known = (lower.starts_with("http://") && url.size() > 7) ||
                       (lower.starts_with("https://") && url.size() > 8) ||
                       (lower.starts_with("mailto:") && url.size() > 7);
    return known && fuzz::isOneLine(url) && fuzz::isUtf8(url);
}

void checkSettings(const game::GameSettings& settings) {
    const game::LinkSettings& links = settings.links;
    for (const std::string* url :
         {&links.contactUsURL, &links.iOSAppStoreUrl, &links.androidAppStoreUrl, &links.TwitterUrl,
          &links.FacebookUrl, &links.gamePageUrl}) {
        fuzz::check(isLink(*url), "every link is an http, https or mailto link");
    }
    const std::string& mail = links.feedbackMail;
    fuzz::check(mail.find('@') != std::string::npos && fuzz::isOneLine(mail),
                "the feedback address is an address");
    const game::AdSettings& ads = settings.ads;
    fuzz::check(ads.service == "house" || ads.service == "none", "the ads service is known");
    // The chain puts three values in order, so a negative minimum, a minimum above the maximum and
    // a maximum above the limit each fail.
    fuzz::check(0 <= ads.MinimumToShowInt && ads.MinimumToShowInt <= ads.MaxmumToShowInt &&
                    ads.MaxmumToShowInt <= game::kMaxAdWaitSeconds,
                "the interstitial waits are in order and within a day");
    fuzz::check(std::find(game::kBannerAdPositions.begin(), game::kBannerAdPositions.end(),
                          ads.bannerAdPosition) != game::kBannerAdPositions.end(),
                "the banner position is known");
    for (const std::string* id : {&ads.InterstitialAndroidAdUnitId, &ads.RewardedAndroidAdUnitId,
                                  &ads.BannerAndroidAdUnitId}) {
        fuzz::check(fuzz::isOneLine(*id), "an ad unit id has no control bytes");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Both paths are worked out once per process; each input then overwrites the same scratch file
    // before it is loaded.
    static const std::filesystem::path builtIn = game::builtInSettingsFile(QUONTERRA_ASSETS_DIR);
    static const std::filesystem::path file = fuzz::scratchFolder() / "settings.json";
    fuzz::writeFile(file, fuzz::text(data, size));
    const game::SettingsLoad load = game::loadGameSettings(builtIn, file);
    if (load.ok()) {
        checkSettings(load.settings);
    } else {
        fuzz::check(fuzz::isOneLine(load.error), "the error is one line without control bytes");
        // The built-in file is not fuzzed, so an error that names just that one fails here as
        // well.
        fuzz::check(load.error.find(file.string()) != std::string::npos,
                    "the error names the player's file");
    }
    // Warnings are checked whether the load succeeded or not.
    for (const std::string& warning : load.warnings) {
        fuzz::check(fuzz::isOneLine(warning), "a warning is one line without control bytes");
    }
    return 0;
}
