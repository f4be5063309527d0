/*
 * Finds a placement by trying them all: each turn and tile where the compound fits is played out
 * on a copy of the board and given a worth. A pair has at most 4 x 25 = 100 candidates, a single
 * die 25. The search order is fixed and settles ties, so the same input gives the same choice.
 * Boards read from the scene are first converted to the rules' types and then take the same path.
 */
#include "GreedyPlacement.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include <rules/Cascade.hpp>
#include <rules/Match.hpp>

namespace cli {

namespace {

// What a placement is worth: the points of the cascade it sets off, 0.4 for each equal neighbour
// a dropped die keeps, 0.05 for each empty tile left. Sums in this order, row by row, so that the
// worth of every placement is the same number from run to run.
double worth(rules::Board board, rules::ValueRange range, const std::array<rules::Tile, 2>& tiles,
             const rules::Compound& compound, rules::CascadeResult& result) {
    // `board` is this function's own copy, so neither the dice nor the cascade touch the board
    // being searched.
    for (int i = 0; i < compound.size; ++i) {
        board.set(tiles[static_cast<std::size_t>(i)], compound.value(i));
    }
    // The result is shared by all candidates; without this, merges of an earlier one would be
    // counted again.
    result.clear();
    rules::cascade(board, range, tiles.data(), compound.size, result);
    double points = 0.0;
    for (const rules::Merge& merge : result.merges) {
        points += merge.points;
    }
    for (int i = 0; i < compound.size; ++i) {
        const rules::Tile tile = tiles[static_cast<std::size_t>(i)];
        // A dropped die may have merged away. The group includes the die itself, hence the minus
        // one: two equal dice dropped side by side with no other match earn 0.4 each, 0.8
        // together.
        if (!board.empty(tile)) {
            points += 0.4 * (rules::matchingGroup(board, tile).size - 1);
        }
    }
    for (int row = 0; row < rules::kBoardSize; ++row) {
        int empty = 0;
        for (int column = 0; column < rules::kBoardSize; ++column) {
            empty += board.empty({column, row}) ? 1 : 0;
        }
        points += 0.05 * empty;
    }
    return points;
}

bool fits(const rules::Board& board, const std::array<rules::Tile, 2>& tiles, int count) {
    // Only the first `count` tiles matter: for a single die the second one is computed but may lie
    // off the board.
    for (int i = 0; i < count; ++i) {
        const rules::Tile tile = tiles[static_cast<std::size_t>(i)];
        if (!tile.onBoard() || !board.empty(tile)) {
            return false;
        }
    }
    return true;
}

}  // namespace

Placement choosePlacement(const rules::Board& board, const rules::Compound& compound,
                          const rules::ValueRange& range) {
    Placement best;
    // Below zero, so that even a placement worth 0 replaces the default.
    double bestWorth = -1.0;
    const int orientations = compound.size == 2 ? 4 : 1;
    // Kept from placement to placement: its lists allocate once for the whole search.
    rules::CascadeResult result;
    for (int turns = 0; turns < orientations; ++turns) {
        for (int row = 0; row < rules::kBoardSize; ++row) {
            for (int column = 0; column < rules::kBoardSize; ++column) {
                const rules::Tile first{column, row};
                const std::array<rules::Tile, 2> tiles{first,
                                                       rules::Compound::second(first, turns)};
                if (!fits(board, tiles, compound.size)) {
                    continue;
                }
                const double value = worth(board, range, tiles, compound, result);
                // Strictly greater, so the earliest of equals stays: fewer turns first, then the
                // upper row, then the lower column.
                if (value > bestWorth) {
                    bestWorth = value;
                    best = {column, row, turns};
                }
            }
        }
    }
    return best;
}

Placement choosePlacement(const BoardValues& board, const std::vector<int>& dice) {
    rules::Board values;
    for (int row = 0; row < rules::kBoardSize; ++row) {
        for (int column = 0; column < rules::kBoardSize; ++column) {
            values.set({column, row},
                       board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
        }
    }
    rules::Compound compound;
    // Dice beyond the second are ignored: three values make a compound of size 2.
    compound.size = static_cast<std::uint8_t>(std::min<std::size_t>(dice.size(), 2));
    for (int i = 0; i < compound.size; ++i) {
        compound.values[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(dice[static_cast<std::size_t>(i)]);
    }
    return choosePlacement(values, compound);
}

}  // namespace cli
