/*
 * Turns an action into its short text and back. Writing is one switch on the action's kind;
 * reading switches on the first letter and hands the tile and payout forms to helpers, which
 * return either an action or a refusal with its reason. The two directions are kept in step by
 * hand: a letter or field order changed in one needs the same change in the other.
 */
#include <limits>

#include <replay/ActionText.hpp>

namespace replay {

namespace {

// The value must be 0 to 9: it is only added to '0', so 10 would give ':'.
char digit(int value) {
    return static_cast<char>('0' + value);
}

// A digit that names a row or column of the board, else none.
std::optional<int> boardDigit(char c) {
    // The limit follows the board's size: with a size of 6, '5' would pass and '6' would not.
    if (c < '0' || c >= '0' + rules::kBoardSize) {
        return std::nullopt;
    }
    return c - '0';
}

ParsedAction refused(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

ParsedAction tileAction(std::string_view text, rules::ActionKind kind) {
    // The text still holds its letter here, hence three characters: in d12, column 1 is at index 1
    // and row 2 at index 2.
    if (text.size() != 3) {
        return refused("expected a letter, a column and a row (e.g. d12)");
    }
    const std::optional<int> column = boardDigit(text[1]);
    const std::optional<int> row = boardDigit(text[2]);
    if (!column || !row) {
        return refused("the tile is off the board (columns and rows 0 to " +
                       std::to_string(rules::kBoardSize - 1) + ")");
    }
    return {rules::Action{kind, {*column, *row}, 0}, {}};
}

ParsedAction payout(std::string_view digits) {
    // A leading zero is refused so that each amount has one spelling: p0 and p7 pass, p07 does
    // not. The limit of ten digits also keeps the sum below well within long long.
    if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) {
        return refused("a payout is p and 0 to 2147483647 coins");
    }
    long long amount = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return refused("a payout is p and 0 to 2147483647 coins");
        }
        amount = amount * 10 + (c - '0');
    }
    // Ten digits can still exceed an int: 2147483648 gets this far and is refused before the cast.
    if (amount > std::numeric_limits<int>::max()) {
        return refused("a payout is p and 0 to 2147483647 coins");
    }
    return {rules::Action::payout(static_cast<int>(amount)), {}};
}

}  // namespace

std::string actionText(const rules::Action& action) {
    switch (action.kind) {
        case rules::ActionKind::drop:
            return {'d', digit(action.tile.column), digit(action.tile.row)};
        case rules::ActionKind::turn:
            return "t";
        case rules::ActionKind::hammer:
            return {'h', digit(action.tile.column), digit(action.tile.row)};
        case rules::ActionKind::trash:
            return "x";
        case rules::ActionKind::bomb:
            return {'b', digit(action.tile.row)};
        case rules::ActionKind::payout:
            return "p" + std::to_string(action.amount);
        case rules::ActionKind::restart:
            return "r";
        case rules::ActionKind::spawn:
            return {'s', digit(action.amount)};
    }
    // Reached only by a kind without a case above; parseAction refuses this text.
    return "?";
}

ParsedAction parseAction(std::string_view text) {
    if (text.empty()) {
        return refused("an action is never empty");
    }
    // The empty text is refused first because substr(1) would throw on it.
    const std::string_view rest = text.substr(1);
    switch (text[0]) {
        case 'd':
            return tileAction(text, rules::ActionKind::drop);
        case 'h':
            return tileAction(text, rules::ActionKind::hammer);
        case 't':
        case 'x':
        case 'r':
            if (!rest.empty()) {
                return refused(std::string("expected ") + text[0] + " alone");
            }
            return {text[0] == 't'   ? rules::Action::turn()
                    : text[0] == 'x' ? rules::Action::trash()
                                     : rules::Action::restart(),
                    {}};
        case 'b':
            if (rest.size() != 1 || !boardDigit(rest[0])) {
                return refused("a bomb is b and a row 0 to " +
                               std::to_string(rules::kBoardSize - 1));
            }
            return {rules::Action::bomb(rest[0] - '0'), {}};
        case 'p':
            return payout(rest);
        case 's':
            if (rest.size() != 1 || rest[0] < '0' || rest[0] > '2') {
                return refused("a spawn is s and a compound type 0 to 2");
            }
            return {rules::Action::spawn(static_cast<rules::CompoundType>(rest[0] - '0')), {}};
        default:
            return refused("not an action (d, t, h, x, b, p, r or s)");
    }
}

}  // namespace replay
