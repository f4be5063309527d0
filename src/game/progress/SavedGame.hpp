// The game in progress as plain values, as game.json keeps it so that a closed or killed program
// finds its board again: the tiles, the waiting compound and its turn, the score, the merges,
// the tools' prices, the bomb charges and the value range with the last value drawn. Coins, the
// best score and the counters are not part of it: the preference store keeps them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <rules/Board.hpp>

namespace game {

struct SavedGame {
    static constexpr int kVersion = 1;

    // The board's side in tiles.
    static constexpr std::size_t kBoardSide = rules::kBoardSize;

    std::array<std::array<int, kBoardSide>, kBoardSide>
        board{};               // [row][column], row 0 at the top; 0 is empty
    std::vector<int> waiting;  // the waiting compound's dice, left first
    int turnDegrees = 0;       // its quarter turns in degrees: 0, 90, 180, 270
    int score = 0;
    int merges = 0;
    int bombs = 0;
    int hammerPrice = 0;
    int trashPrice = 0;
    int lowestValue = 1;  // the value range new dice are drawn from
    int highestValue = 2;
    int topValue = 7;   // the highest value a die can have
    int lastDrawn = 0;  // the last value drawn, which the next draw looks at

    bool operator==(const SavedGame&) const = default;
};

nlohmann::json toJson(const SavedGame& game);

// What a stored file held: the game, or why it cannot be resumed.
struct SavedGameRead {
    std::optional<SavedGame> game;
    std::string problem;
};

// Reads what toJson wrote. Anything else is refused with the reason: another version, a value
// missing or of the wrong kind or out of its range, boards no game can come to rest on (no
// empty tile for the waiting die, no two neighbouring empty tiles for a waiting pair), and games
// no play reaches (ReachableGame).
SavedGameRead fromJson(const nlohmann::json& value);

}  // namespace game
