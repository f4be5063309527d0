#include <rules/Match.hpp>

namespace rules {

bool Group::contains(Tile tile) const {
    for (const GroupTile& entry : *this) {
        if (entry.tile == tile) {
            return true;
        }
    }
    return false;
}

Group matchingGroup(const Board& board, Tile start) {
    Group group;
    group.tiles[0] = {start, Direction::root};
    group.size = 1;
    const int value = board.at(start);
    // The queue is the part of the group not yet expanded: tiles are appended to both alike.
    for (int head = 0; head < group.size; ++head) {
        const Tile current = group[head].tile;
        for (const Direction step :
             {Direction::left, Direction::right, Direction::top, Direction::bottom}) {
            const std::optional<Tile> next = neighbour(current, step);
            if (next && board.at(*next) == value && !group.contains(*next)) {
                group.tiles[static_cast<std::size_t>(group.size++)] = {*next, *opposite(step)};
            }
        }
    }
    return group;
}

}  // namespace rules
