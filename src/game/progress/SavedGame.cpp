/*
 * Turns a game's plain values into JSON and back, and refuses on the way back what play could not
 * have left behind. Writing copies the fields; reading takes them through one Reader, which
 * remembers the first thing wrong as the reason. The checks go from single values to the whole
 * game: version, numbers, board, waiting dice, then the rules that need all of them. One flag
 * carries success along, so a step relies only on values already accepted, and the result holds
 * either a game or a reason.
 */
#include <string_view>

#include <game/progress/ReachableGame.hpp>
#include <game/progress/SavedGame.hpp>

namespace game {

namespace {

using nlohmann::json;

// Far above anything a game reaches; a larger count is not one the game wrote.
constexpr int kMaxCount = 1'000'000'000;
constexpr int kMaxBombs = 1'000'000;

// A whole number of `value` at `key` within [low, high], or why not.
class Reader {
  public:
    // Holds a reference, so the JSON value must outlive the reader.
    explicit Reader(const json& value) : value_(value) {}

    bool read(std::string_view key, int low, int high, int& into) {
        const auto found = value_.find(key);
        if (found == value_.end()) {
            return fail(std::string(key) + " is missing");
        }
        return number(*found, std::string(key), low, high, into);
    }

    // Apart from read() because array elements have no key to look up. `into` is written only on
    // success. A turn of 271 within 0 to 270 gives "turn is 271, outside 0 to 270".
    bool number(const json& value, const std::string& what, int low, int high, int& into) {
        if (!value.is_number_integer()) {
            return fail(what + " is not a whole number");
        }
        // Taken as long long so that a number too wide for an int, such as 3000000000, is compared
        // whole before the cast below.
        const auto number = value.get<long long>();
        if (number < low || number > high) {
            return fail(what + " is " + std::to_string(number) + ", outside " +
                        std::to_string(low) + " to " + std::to_string(high));
        }
        into = static_cast<int>(number);
        return true;
    }

    // Returns false so that a check can report and fail in one expression. Later problems do not
    // replace the first.
    bool fail(std::string problem) {
        if (problem_.empty()) {
            problem_ = std::move(problem);
        }
        return false;
    }

    const std::string& problem() const { return problem_; }

  private:
    const json& value_;
    std::string problem_;
};

bool hasEmptyTile(const SavedGame& game) {
    for (const auto& row : game.board) {
        for (int value : row) {
            if (value == 0) {
                return true;
            }
        }
    }
    return false;
}

// Looks only right and down: a pair is met from its left or upper tile, so no other direction is
// needed.
bool hasTwoNeighbouringEmptyTiles(const SavedGame& game) {
    for (std::size_t row = 0; row < SavedGame::kBoardSide; ++row) {
        for (std::size_t column = 0; column < SavedGame::kBoardSide; ++column) {
            if (game.board[row][column] != 0) {
                continue;
            }
            // The bound is tested before the tile is read; in the last column or row that
            // neighbour does not exist.
            if ((column + 1 < SavedGame::kBoardSide && game.board[row][column + 1] == 0) ||
                (row + 1 < SavedGame::kBoardSide && game.board[row + 1][column] == 0)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// The keys must stay the same as those fromJson asks for, since a missing one makes the whole game
// unreadable.
json toJson(const SavedGame& game) {
    return {
        {"version", SavedGame::kVersion},
        {"board", game.board},
        {"waiting", game.waiting},
        {"turn", game.turnDegrees},
        {"score", game.score},
        {"merges", game.merges},
        {"bombs", game.bombs},
        {"hammerPrice", game.hammerPrice},
        {"trashPrice", game.trashPrice},
        {"lowestValue", game.lowestValue},
        {"highestValue", game.highestValue},
        {"topValue", game.topValue},
        {"lastDrawn", game.lastDrawn},
    };
}

SavedGameRead fromJson(const json& value) {
    SavedGameRead result;
    if (!value.is_object()) {
        result.problem = "it is not an object";
        return result;
    }
    Reader reader(value);
    SavedGame game;
    int version = 0;
    // Equal bounds admit one value only. Read before the rest, so that a file of another version
    // is refused as such and not for some field it lacks.
    if (!reader.read("version", SavedGame::kVersion, SavedGame::kVersion, version)) {
        result.problem = "it is not a game of this version: " + reader.problem();
        return result;
    }
    // The value range first: the dice are checked against it. Its bounds, and those of the
    // checks after the reading, are what play can reach (ReachableGame).
    using ReachableGame::kLowestValue, ReachableGame::kStartHighestValue, ReachableGame::kTopValue;
    // The order matters: highestValue is the upper bound for lastDrawn here and for the dice
    // below. With a highestValue of 4, a lastDrawn of 5 is refused.
    bool ok = reader.read("topValue", kTopValue, kTopValue, game.topValue) &&
              reader.read("lowestValue", kLowestValue, kLowestValue, game.lowestValue) &&
              reader.read("highestValue", kStartHighestValue, kTopValue, game.highestValue) &&
              reader.read("lastDrawn", 0, game.highestValue, game.lastDrawn) &&
              reader.read("turn", 0, 270, game.turnDegrees) &&
              reader.read("score", 0, kMaxCount, game.score) &&
              reader.read("merges", 0, kMaxCount, game.merges) &&
              reader.read("bombs", 0, kMaxBombs, game.bombs) &&
              reader.read("hammerPrice", 0, kMaxCount, game.hammerPrice) &&
              reader.read("trashPrice", 0, kMaxCount, game.trashPrice);
    // The range alone would let 45 through; the remainder leaves 0, 90, 180 and 270.
    if (ok && game.turnDegrees % 90 != 0) {
        ok = reader.fail("turn is " + std::to_string(game.turnDegrees) + ", not a quarter turn");
    }

    const auto board = value.find("board");
    if (ok &&
        (board == value.end() || !board->is_array() || board->size() != SavedGame::kBoardSide)) {
        ok = reader.fail("board is not " + std::to_string(SavedGame::kBoardSide) + " rows");
    }
    for (std::size_t row = 0; ok && row < SavedGame::kBoardSide; ++row) {
        const json& cells = (*board)[row];
        if (!cells.is_array() || cells.size() != SavedGame::kBoardSide) {
            ok = reader.fail("board row " + std::to_string(row) + " is not " +
                             std::to_string(SavedGame::kBoardSide) + " tiles");
            break;
        }
        for (std::size_t column = 0; ok && column < SavedGame::kBoardSide; ++column) {
            ok = reader.number(
                cells[column],
                "the tile at column " + std::to_string(column) + ", row " + std::to_string(row), 0,
                game.highestValue, game.board[row][column]);
        }
    }

    const auto waiting = value.find("waiting");
    if (ok && (waiting == value.end() || !waiting->is_array() || waiting->empty() ||
               waiting->size() > 2)) {
        ok = reader.fail("waiting is not one die or two");
    }
    // `ok` is tested first because `waiting` may be the end iterator when the check above failed.
    for (std::size_t i = 0; ok && i < waiting->size(); ++i) {
        int die = 0;
        ok = reader.number((*waiting)[i], "waiting die " + std::to_string(i), game.lowestValue,
                           game.highestValue, die);
        game.waiting.push_back(die);
    }

    if (ok && !hasEmptyTile(game)) {
        ok = reader.fail("the board is full, yet a compound waits");
    }
    if (ok && game.waiting.size() == 2 && !hasTwoNeighbouringEmptyTiles(game)) {
        ok = reader.fail("a pair waits, yet no two neighbouring tiles are empty");
    }
    if (ok) {
        // Asked last, so that it sees only a game whose single values have passed.
        if (std::optional<std::string> problem = ReachableGame::whyUnreachable(game)) {
            ok = reader.fail(std::move(*problem));
        }
    }
    if (!ok) {
        result.problem = reader.problem();
        return result;
    }
    result.game = std::move(game);
    return result;
}

}  // namespace game
