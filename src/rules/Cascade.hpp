// The merge cascade as data: after a drop the dropped tiles are checked, lower value first; a
// group of three or more equal values merges into the checked tile, which rises by one value and
// is checked again. A merge of top values empties the tile and earns a bomb charge.
#pragma once

#include <array>
#include <vector>

#include <rules/Board.hpp>
#include <rules/Match.hpp>
#include <rules/ValueRange.hpp>

namespace rules {

inline constexpr int kMergeSize = 3;

// One merge: the group (its first tile is the kept one; every other tile follows the tile its
// `back` step leads to, so the dice flow toward the kept tile), the value merged, the points it
// scores (the value once per tile), the value the kept tile rises to (the bomb value when the
// merge makes a bomb, after which the tile is emptied) and the highest value new dice take
// after it.
struct Merge {
    Group group;
    int value = 0;
    int points = 0;
    bool makesBomb = false;
    int raisedValue = 0;
    int highestAfter = 0;

    Tile kept() const { return group[0].tile; }
};

// One look at a tile of the cascade, in order: the merge it made (an index into the merges), or
// none when the tile's group was too small and the tile left the list.
struct Check {
    Tile tile;
    int merge = -1;
};

// What a cascade did: every check in order and the merges among them.
struct CascadeResult {
    std::vector<Check> checks;
    std::vector<Merge> merges;

    void clear() {
        checks.clear();
        merges.clear();
    }
};

// The checking order of tiles by their values, as indexes written to `order` (room for `count`):
// a tile not above the smallest value seen so far goes to the front, any other to the back. For
// the one or two tiles of a drop: lower value first, on a tie the second.
void checkingOrder(const int* values, int count, int* order);

// Runs the cascade over `board` from the dropped tiles (in drop order) and appends each check and
// merge to `result` in the order they happen.
void cascade(Board& board, ValueRange& range, const Tile* dropped, int count,
             CascadeResult& result);

}  // namespace rules
