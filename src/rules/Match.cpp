#include <cstdint>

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
    // The tiles taken, one bit each, so that the search asks no list whether it holds a tile.
    std::uint32_t taken = 1u << start.index();
    // The queue is the part of the group not yet expanded: tiles are appended to both alike.
    for (int head = 0; head < group.size; ++head) {
        const Tile current = group[head].tile;
        for (const Direction step :
             {Direction::left, Direction::right, Direction::top, Direction::bottom}) {
            const std::optional<Tile> next = neighbour(current, step);
            if (!next || (taken >> next->index() & 1u) || board.at(*next) != value) {
                continue;
            }
            taken |= 1u << next->index();
            group.tiles[static_cast<std::size_t>(group.size++)] = {*next, *opposite(step)};
        }
    }
    return group;
}

}  // namespace rules
