// The interface's icons on square pictures: pictograms in plain white for tinting, and the
// coloured coin, cup and bomb.
#pragma once

#include <game/art/Canvas.hpp>

namespace game::art {

enum class Icon {
    pause,
    play,
    restart,
    soundOn,
    soundOff,
    hammer,
    trash,
    store,
    home,
    share,
    coin,
    cup,
    bomb,
    gear,
    mail,
    chat,
    star,
    moreGames,
    close,
};

inline constexpr glm::vec2 kIconDesign{128, 128};

Canvas drawIcon(Icon icon, float scale);

}  // namespace game::art
