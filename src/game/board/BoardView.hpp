// A plain view of the 5 x 5 board for the board's pure rules (neighbours, the match search, the
// checking order, the drop's acceptance): tile positions, the directions between neighbours and
// a grid of tile values. The rules run over it without a scene; the components read the scene's
// board into it and add the timing, sounds and motion around them.
#pragma once

#include <array>
#include <optional>

namespace game {

inline constexpr int kBoardSize = 5;

// A tile's place: column 0 is the leftmost, row 0 the top row on screen.
struct TilePosition {
    int column = 0;
    int row = 0;

    bool operator==(const TilePosition&) const = default;
};

// The four steps between orthogonal neighbours; root marks where a match search started.
enum class FindDirection { left = 0, right = 1, top = 2, bottom = 3, root = 4 };

// The way back along a step: left and right swap, top and bottom swap, root stays root. None for
// a value outside the enumeration.
std::optional<FindDirection> opposite(FindDirection direction);

struct BoardView {
    std::array<std::array<int, kBoardSize>, kBoardSize> values{};  // [row][column]; 0 = empty

    int valueAt(TilePosition at) const {
        return values[static_cast<std::size_t>(at.row)][static_cast<std::size_t>(at.column)];
    }
    void setValue(TilePosition at, int value) {
        values[static_cast<std::size_t>(at.row)][static_cast<std::size_t>(at.column)] = value;
    }
};

}  // namespace game
