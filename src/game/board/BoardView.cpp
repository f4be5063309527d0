/*
 * Reverses a direction through a switch, so applying it twice gives the first direction again:
 * left becomes right, then left.
 */
#include <game/board/BoardView.hpp>

namespace game {

std::optional<FindDirection> opposite(FindDirection direction) {
    switch (direction) {
        case FindDirection::left:
            return FindDirection::right;
        case FindDirection::right:
            return FindDirection::left;
        case FindDirection::top:
            return FindDirection::bottom;
        case FindDirection::bottom:
            return FindDirection::top;
        case FindDirection::root:
            return FindDirection::root;
    }
    // Reached only by a value cast from outside the enumeration.
    return std::nullopt;
}

}  // namespace game
