// A seeded game replayed move for move ends the same way.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include <cli/GameDriver.hpp>

namespace {

// Plays a fixed list of moves from a fresh start and returns every state printed on the way.
std::string playMoves(std::uint64_t seed) {
    cli::GameDriver::Options options;
    options.seed = seed;
    cli::GameDriver driver(options);
    driver.start();
    struct Move {
        int column, row;
        bool tapFirst;
    };
    const Move moves[] = {{2, 2, false}, {1, 2, true},  {3, 2, false}, {2, 1, false},
                          {2, 3, true},  {0, 0, false}, {4, 4, false}, {1, 1, true},
                          {3, 3, false}, {0, 4, false}, {3, 0, true},  {2, 2, false},
                          {1, 3, false}, {3, 1, true},  {0, 2, false}, {4, 2, false}};
    std::string transcript = driver.print();
    for (const Move& move : moves) {
        if (move.tapFirst) {
            driver.tap();
        }
        driver.drop(move.column, move.row);
        transcript += driver.print();
    }
    return transcript;
}

}  // namespace

TEST(Determinism, the_same_seed_and_moves_give_the_same_game_and_another_seed_another) {
    const std::string first = playMoves(42);
    EXPECT_EQ(playMoves(42), first);
    EXPECT_NE(playMoves(43), first);
}
