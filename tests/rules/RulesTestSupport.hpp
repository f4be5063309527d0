// Small helpers for the rules' tests: boards written as text, a game in play with a chosen board
// and compound, and the events of a step compared field by field.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <rules/Game.hpp>

namespace rulestest {

// Five rows, top row first, one character a tile: a digit is its value, '.' or '0' an empty tile.
using BoardText = std::array<const char*, rules::kBoardSize>;

inline rules::Board boardOf(const BoardText& rows) {
    rules::Board board;
    for (int row = 0; row < rules::kBoardSize; ++row) {
        const std::string text = rows[static_cast<std::size_t>(row)];
        EXPECT_EQ(text.size(), static_cast<std::size_t>(rules::kBoardSize)) << text;
        for (int column = 0; column < rules::kBoardSize && column < static_cast<int>(text.size());
             ++column) {
            const char c = text[static_cast<std::size_t>(column)];
            board.set({column, row}, c == '.' ? 0 : c - '0');
        }
    }
    return board;
}

inline std::string textOf(const rules::Board& board) {
    std::string text;
    for (int row = 0; row < rules::kBoardSize; ++row) {
        for (int column = 0; column < rules::kBoardSize; ++column) {
            const int value = board.at({column, row});
            text += value == 0 ? '.' : static_cast<char>('0' + value);
        }
        text += '\n';
    }
    return text;
}

inline rules::Compound single(int value) {
    rules::Compound compound;
    compound.values = {static_cast<std::uint8_t>(value), 0};
    compound.size = 1;
    return compound;
}

inline rules::Compound pair(int first, int second, int turn = 0) {
    rules::Compound compound;
    compound.values = {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)};
    compound.size = 2;
    compound.turn = static_cast<std::uint8_t>(turn);
    return compound;
}

// A game started as a player starts one (a restart), then given `board` and `compound`; the
// range of new values is opened to the top so that any value on the board may be there.
inline rules::GameState playing(const rules::Board& board, const rules::Compound& compound,
                                const rules::Settings& settings = {}, int coins = 100) {
    rules::GameState state = rules::newGame(settings, 1, coins);
    rules::Events events;
    rules::step(state, rules::Action::restart(), events);
    state.board = board;
    state.compound = compound;
    state.range.highest = state.range.top;
    return state;
}

// Whether two events say the same, list by list.
inline void expectSameEvents(const rules::Events& a, const rules::Events& b) {
    EXPECT_EQ(a.refusal, b.refusal);
    EXPECT_EQ(a.placedCount, b.placedCount);
    for (int i = 0; i < a.placedCount && i < b.placedCount; ++i) {
        EXPECT_EQ(a.placed[static_cast<std::size_t>(i)], b.placed[static_cast<std::size_t>(i)]);
    }
    ASSERT_EQ(a.cascade.checks.size(), b.cascade.checks.size());
    for (std::size_t i = 0; i < a.cascade.checks.size(); ++i) {
        EXPECT_EQ(a.cascade.checks[i].tile, b.cascade.checks[i].tile);
        EXPECT_EQ(a.cascade.checks[i].merge, b.cascade.checks[i].merge);
    }
    ASSERT_EQ(a.cascade.merges.size(), b.cascade.merges.size());
    for (std::size_t i = 0; i < a.cascade.merges.size(); ++i) {
        const rules::Merge& x = a.cascade.merges[i];
        const rules::Merge& y = b.cascade.merges[i];
        EXPECT_EQ(x.group.size, y.group.size);
        EXPECT_TRUE(std::equal(x.group.begin(), x.group.end(), y.group.begin()));
        EXPECT_EQ(x.value, y.value);
        EXPECT_EQ(x.points, y.points);
        EXPECT_EQ(x.makesBomb, y.makesBomb);
        EXPECT_EQ(x.raisedValue, y.raisedValue);
        EXPECT_EQ(x.highestAfter, y.highestAfter);
    }
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.coinsSpent, b.coinsSpent);
    EXPECT_EQ(a.coinsPaid, b.coinsPaid);
    EXPECT_EQ(a.clearedRow, b.clearedRow);
    EXPECT_EQ(a.spawned, b.spawned);
    EXPECT_EQ(a.next, b.next);
    EXPECT_EQ(a.gameOver, b.gameOver);
}

}  // namespace rulestest

namespace rules {

// Readable failures: a tile as (column, row), a board as its text.
inline void PrintTo(const Tile& tile, std::ostream* out) {
    *out << "(" << tile.column << ", " << tile.row << ")";
}
inline void PrintTo(const GroupTile& entry, std::ostream* out) {
    PrintTo(entry.tile, out);
    *out << " back " << static_cast<int>(entry.back);
}
inline void PrintTo(const Board& board, std::ostream* out) {
    *out << "\n" << rulestest::textOf(board);
}
inline void PrintTo(const Compound& compound, std::ostream* out) {
    *out << "compound of " << int{compound.size} << " (" << compound.value(0) << ", "
         << compound.value(1) << ") turned " << int{compound.turn};
}
inline void PrintTo(const GameState& state, std::ostream* out) {
    *out << "score " << state.score << ", merges " << state.merges << ", coins " << state.coins
         << ", bombs " << state.bombs << ", prices " << state.hammerPrice << "/" << state.trashPrice
         << (state.over ? ", over" : "") << ", range " << state.range.lowest << ".."
         << state.range.highest << ", ";
    PrintTo(state.compound, out);
    PrintTo(state.board, out);
}

}  // namespace rules
