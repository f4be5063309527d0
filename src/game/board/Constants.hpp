// Fixed configuration values: two remote-setting defaults, the leaderboard identifier and the
// advertising identifiers. Nothing in the game consults them; the identifiers in use are
// settings read from settings.json.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace game::Constants {

inline constexpr std::array<std::pair<std::string_view, std::string_view>, 2> remoteSettingDefaults{
    {
        {"banner_shown", "1"},
        {"interstitial_frequency", "2"},
    }};

inline constexpr std::string_view leaderboardId = "furthest_distance";

}  // namespace game::Constants
