// The board as values: kBoardSize × kBoardSize tiles, each holding the value of its die (0 when
// empty), and the steps between neighbouring tiles.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace rules {

inline constexpr int kBoardSize = 5;
inline constexpr int kTileCount = kBoardSize * kBoardSize;
static_assert(kTileCount <= 32, "the match search keeps the tiles it took in 32 bits");

// A tile by column (0 = leftmost) and row (0 = top).
struct Tile {
    int column = 0;
    int row = 0;

    bool operator==(const Tile&) const = default;
    bool onBoard() const {
        return column >= 0 && column < kBoardSize && row >= 0 && row < kBoardSize;
    }
    int index() const { return row * kBoardSize + column; }
    static Tile at(int index) { return {index % kBoardSize, index / kBoardSize}; }
};

// A step to a neighbouring tile; `root` marks the tile a search started from.
enum class Direction : std::uint8_t { left = 0, right = 1, top = 2, bottom = 3, root = 4 };

// The neighbour of `tile` one step in `direction`: none off the board and for `root`. Inline: the
// match search asks it four times for every tile it takes.
inline std::optional<Tile> neighbour(Tile tile, Direction direction) {
    static constexpr int kColumnStep[] = {-1, 1, 0, 0, 0};
    static constexpr int kRowStep[] = {0, 0, -1, 1, 0};
    const auto step = static_cast<std::size_t>(direction);
    if (step >= 4) {
        return std::nullopt;
    }
    const Tile next{tile.column + kColumnStep[step], tile.row + kRowStep[step]};
    if (!next.onBoard()) {
        return std::nullopt;
    }
    return next;
}
// The step that leads back: left and right swap, top and bottom swap, root stays root; none for
// a value outside the enumeration.
std::optional<Direction> opposite(Direction direction);

struct Board {
    std::array<std::uint8_t, kTileCount> values{};

    int at(Tile tile) const { return values[static_cast<std::size_t>(tile.index())]; }
    void set(Tile tile, int value) {
        values[static_cast<std::size_t>(tile.index())] = static_cast<std::uint8_t>(value);
    }
    bool empty(Tile tile) const { return at(tile) == 0; }
    bool anyEmpty() const;
    // Whether some empty tile has an empty neighbour: room for a pair.
    bool anyEmptyPair() const;
    void clear() { values.fill(0); }

    bool operator==(const Board&) const = default;
};

}  // namespace rules
