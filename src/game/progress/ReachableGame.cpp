#include <game/progress/ReachableGame.hpp>
#include <rules/Cascade.hpp>
#include <rules/Match.hpp>

namespace game::ReachableGame {

namespace {

constexpr int kFirstPrice = 20;
constexpr int kSteps[] = {25, 30};
using rules::kBoardSize;
using rules::kMergeSize;
constexpr int kBoardTiles = rules::kTileCount;
constexpr int kBombMergeScore = kTopValue * kMergeSize;
constexpr int kRowScore = kTopValue * kBoardSize;

std::optional<std::string> unmergedGroup(const SavedGame& game) {
    rules::Board board;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            board.set({column, row},
                      game.board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
        }
    }
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const rules::Tile at{column, row};
            if (board.at(at) != 0 && rules::matchingGroup(board, at).size >= kMergeSize) {
                return "the dice joined to the one at column " + std::to_string(column) + ", row " +
                       std::to_string(row) + " are three or more of a value, yet did not merge";
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> offTheLadder(const SavedGame& game) {
    for (const auto& [name, price] :
         {std::pair{"hammerPrice", game.hammerPrice}, std::pair{"trashPrice", game.trashPrice}}) {
        if (!onPriceLadder(price)) {
            return std::string(name) + " is " + std::to_string(price) +
                   ", not a price a tool reaches (20 raised by 25 or 30 a use)";
        }
    }
    return std::nullopt;
}

// Bombs held are merges of 7s not yet used; each merge scores 3 to 7 x 25, a merge of 7s at
// least 21, and each charge used (one per merge of 7s at most) a row of at most five 7s.
std::optional<std::string> beyondTheMerges(const SavedGame& game) {
    const long long merges = game.merges, bombs = game.bombs, score = game.score;
    if (bombs > merges) {
        return "bombs is " + std::to_string(bombs) + ", more than its " + std::to_string(merges) +
               " merges could earn";
    }
    if (bombs > 0 && game.highestValue != kTopValue) {
        return "bombs is " + std::to_string(bombs) + ", yet the range never reached " +
               std::to_string(kTopValue);
    }
    const long long least = merges * kMergeSize + bombs * (kBombMergeScore - kMergeSize);
    const long long most = merges * kTopValue * kBoardTiles + (merges - bombs) * kRowScore;
    if (score < least || score > most) {
        return "score is " + std::to_string(score) + ", outside the " + std::to_string(least) +
               " to " + std::to_string(most) + " that " + std::to_string(merges) + " merges and " +
               std::to_string(bombs) + " bombs held can score";
    }
    return std::nullopt;
}

}  // namespace

bool onPriceLadder(long long price) {
    // 25a + 30b = 5(5a + 6b), and 5a + 6b takes every whole number from 20 on (5 and 6 share
    // no factor, so 5 x 6 - 5 - 6 = 19 is the largest it misses); below that, try each b.
    const long long rise = price - kFirstPrice;
    if (rise < 0 || rise % 5 != 0) {
        return false;
    }
    const long long fives = rise / 5;
    const int a = kSteps[0] / 5, b = kSteps[1] / 5;
    if (fives >= a * b) {
        return true;
    }
    for (long long left = fives; left >= 0; left -= b) {
        if (left % a == 0) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> whyUnreachable(const SavedGame& game) {
    if (auto problem = unmergedGroup(game)) {
        return problem;
    }
    if (auto problem = offTheLadder(game)) {
        return problem;
    }
    return beyondTheMerges(game);
}

}  // namespace game::ReachableGame
