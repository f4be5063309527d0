/*
 * Replays a recorded game and reports whether it ends as recorded. The actions are played one by
 * one on a copy of the start until one is refused; only when all are accepted are the final
 * figures compared. Both paths fill the same verdict, which is later turned into one line from the
 * fields that belong to its outcome.
 */
#include <replay/ActionText.hpp>
#include <replay/Verify.hpp>

namespace replay {

namespace {

// One character per column, left to right: a row of 0, 3, 1, 0, 2 reads "03102". The remainder
// keeps each tile to a single digit.
std::string rowText(const rules::Board& board, int row) {
    std::string text;
    for (int column = 0; column < rules::kBoardSize; ++column) {
        text += static_cast<char>('0' + board.at({column, row}) % 10);
    }
    return text;
}

// The first figure of `recorded` that `replayed` does not match, named as the file names it, in
// the order a reader looks: the score, the coins, the merges, the board row by row, the end.
void compare(const Result& recorded, const Result& replayed, Verdict& verdict) {
    // Fills the verdict for one figure. Each use returns at once, so a later difference cannot
    // overwrite the first; when nothing differs, the verdict keeps the outcome it came with.
    const auto differs = [&verdict](std::string figure, std::string was, std::string is) {
        verdict.outcome = Verdict::Outcome::differs;
        verdict.figure = std::move(figure);
        verdict.recorded = std::move(was);
        verdict.replayed = std::move(is);
    };
    const std::pair<const char*, std::pair<int, int>> counts[] = {
        {"result.score", {recorded.score, replayed.score}},
        {"result.coins", {recorded.coins, replayed.coins}},
        {"result.merges", {recorded.merges, replayed.merges}},
    };
    for (const auto& [name, values] : counts) {
        if (values.first != values.second) {
            return differs(name, std::to_string(values.first), std::to_string(values.second));
        }
    }
    for (int row = 0; row < rules::kBoardSize; ++row) {
        if (rowText(recorded.board, row) != rowText(replayed.board, row)) {
            return differs("result.board[" + std::to_string(row) + "]",
                           rowText(recorded.board, row), rowText(replayed.board, row));
        }
    }
    if (recorded.over != replayed.over) {
        return differs("result.over", recorded.over ? "true" : "false",
                       replayed.over ? "true" : "false");
    }
}

}  // namespace

const char* refusalText(rules::Refusal refusal) {
    switch (refusal) {
        case rules::Refusal::none:
            return "none";
        case rules::Refusal::gameOver:
            return "the game is over";
        case rules::Refusal::noCompound:
            return "nothing waits";
        case rules::Refusal::tileTaken:
            return "a tile is taken or off the board";
        case rules::Refusal::notEnoughCoins:
            return "not enough coins";
        case rules::Refusal::noDie:
            return "no die there";
        case rules::Refusal::noBomb:
            return "no bomb held";
        case rules::Refusal::badAction:
            return "no such action";
    }
    return "unknown";
}

// Needs the replay the verdict was made from, since the index of a refused action is looked up in
// its actions.
std::string Verdict::message(const Replay& replay) const {
    switch (outcome) {
        case Outcome::agrees:
            return {};
        case Outcome::refused:
            return "actions[" + std::to_string(index) + "] \"" + actionText(replay.actions[index]) +
                   "\" cannot be played: " + refusalText(refusal);
        case Outcome::differs:
            return figure + " differs: recorded " + recorded + ", replayed " + replayed;
    }
    return {};
}

Verdict verify(const Replay& replay) {
    Verdict verdict;
    verdict.reached = replay.start;
    rules::Events events;
    for (std::size_t i = 0; i < replay.actions.size(); ++i) {
        // step clears the events first, so one object serves the whole loop. It leaves the state
        // unchanged on a refusal, so `reached` still holds the position before the refused action.
        rules::step(verdict.reached, replay.actions[i], events);
        if (!events.accepted()) {
            verdict.outcome = Verdict::Outcome::refused;
            verdict.index = i;
            verdict.refusal = events.refusal;
            return verdict;
        }
    }
    // With no actions, the start itself is compared to the recorded result.
    compare(replay.result, resultOf(verdict.reached), verdict);
    return verdict;
}

}  // namespace replay
