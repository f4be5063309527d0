// Fixed configuration values: two remote-setting defaults and the leaderboard identifier. Nothing
// in the game consults them; the advertising identifiers in use are settings read from
// settings.json.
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
