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
    trashCan,  // the trash can without its lid
    trashLid,  // the lid alone, in its closed place on the icon's square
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
    daily,
    close,
};

inline constexpr glm::vec2 kIconDesign{128, 128};
// Where the trash lid turns when it opens: its left end, as fractions of the icon's square from
// the bottom-left.
inline constexpr glm::vec2 kTrashLidHinge{22.0f / 128.0f, 1.0f - 40.0f / 128.0f};

Canvas drawIcon(Icon icon, float scale);

}  // namespace game::art
