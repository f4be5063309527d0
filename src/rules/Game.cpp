/*
 * Plays actions on a game state. step is the entry: it clears the events, refuses what is
 * malformed or does not fit the moment, and hands the rest to a handler that changes the state and
 * notes what happened. Refusals are decided before the state is written, so a refused action
 * leaves it as it was. Drop, trash, restart and spawn end by drawing the next compound, and it is
 * this draw that finds a full board and ends the game.
 */
#include <algorithm>
#include <limits>

#include <rules/Game.hpp>

namespace rules {

namespace {

constexpr int kMinimumTrashStep = 20;

// value + change, stopped at the ends of int's range instead of wrapping, as the stored
// counts are.
int saturatingAdd(int value, long long change) {
    // The sum is made in long long, so it does not overflow int on the way: 2147483647 plus 10
    // stays 2147483647.
    return static_cast<int>(std::clamp<long long>(value + change, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// The next compound, or the end of the game when no tile is empty. Draws the pair test first
// (for every type), then each die's value, left first.
void spawn(GameState& state, CompoundType type, Events& events) {
    state.compound = {};
    if (!state.board.anyEmpty()) {
        state.over = true;
        events.gameOver = true;
        const int coins = saturatingAdd(state.coins, gameOverCoins(state.score));
        // Reports what was really added, which is less than the payout when the purse reaches its
        // limit.
        events.coinsPaid = coins - state.coins;
        state.coins = coins;
        return;
    }
    // Drawn even when the type rules out a pair; skipping it would shift the later draws and
    // change the game a seed gives.
    const int r = state.random.Range(0, 101);
    const bool pair = type != CompoundType::single && r <= state.settings.pairPercentage &&
                      state.board.anyEmptyPair();
    state.compound.size = pair ? 2 : 1;
    for (int i = 0; i < state.compound.size; ++i) {
        state.compound.values[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(
            drawValue(state.random, state.range, state.settings.spiderProbability));
    }
    events.spawned = true;
    events.next = state.compound;
}

void drop(GameState& state, Tile first, Events& events) {
    const std::optional<DropTiles> target = dropTiles(state, first);
    if (!target) {
        events.refusal = Refusal::tileTaken;
        return;
    }
    const std::array<Tile, 2>& tiles = target->tiles;
    const int count = target->count;
    for (int i = 0; i < count; ++i) {
        state.board.set(tiles[static_cast<std::size_t>(i)], state.compound.value(i));
    }
    events.placed = tiles;
    events.placedCount = count;
    cascade(state.board, state.range, tiles.data(), count, events.cascade);
    for (const Merge& merge : events.cascade.merges) {
        events.points += merge.points;
        state.bombs += merge.makesBomb ? 1 : 0;
    }
    // The score must be up to date before spawn, which pays coins from it if the game ends. spawn
    // also has to follow the cascade, so that tiles freed by merges count as empty.
    state.score = saturatingAdd(state.score, events.points);
    state.merges =
        saturatingAdd(state.merges, static_cast<long long>(events.cascade.merges.size()));
    spawn(state, CompoundType::pair, events);
}

void hammer(GameState& state, Tile tile, Events& events) {
    if (const Refusal refusal = hammerAllowed(state); refusal != Refusal::none) {
        events.refusal = refusal;
        return;
    }
    if (!tile.onBoard() || state.board.empty(tile)) {
        events.refusal = Refusal::noDie;
        return;
    }
    state.board.set(tile, 0);
    // Takes the current price, then raises it: at price 10 with a step of 5, this use costs 10 and
    // the next 15.
    events.coinsSpent = state.hammerPrice;
    state.coins -= state.hammerPrice;
    state.hammerPrice = saturatingAdd(state.hammerPrice, state.settings.priceStep);
}

// Swaps the waiting compound for a single die. A price step of 5 still raises the price by 20,
// while a step of 50 raises it by 50.
void trash(GameState& state, Events& events) {
    if (state.coins < state.trashPrice) {
        events.refusal = Refusal::notEnoughCoins;
        return;
    }
    events.coinsSpent = state.trashPrice;
    state.coins -= state.trashPrice;
    state.trashPrice =
        saturatingAdd(state.trashPrice, std::max(state.settings.priceStep, kMinimumTrashStep));
    spawn(state, CompoundType::single, events);
}

void bomb(GameState& state, int row, Events& events) {
    if (state.bombs < 1) {
        events.refusal = Refusal::noBomb;
        return;
    }
    // wellFormed has checked the row. Empty tiles add 0, so a row of 0, 3, 5, 0, 2 scores 10. No
    // cascade follows, and the waiting compound stays.
    for (int column = 0; column < kBoardSize; ++column) {
        const Tile tile{column, row};
        events.clearedRow[static_cast<std::size_t>(column)] =
            static_cast<std::uint8_t>(state.board.at(tile));
        events.points += state.board.at(tile);
        state.board.set(tile, 0);
    }
    state.score = saturatingAdd(state.score, events.points);
    state.bombs -= 1;
}

// Coins, settings and the random state carry over, so the draws go on in the same sequence. The
// board must be cleared before spawn, which would otherwise count the old dice and could end the
// new game at once.
void restart(GameState& state, Events& events) {
    state.bombs = 0;
    state.trashPrice = state.settings.startPrice;
    state.hammerPrice = state.settings.startPrice;
    state.score = 0;
    state.merges = 0;
    state.board.clear();
    state.range.reset();
    state.over = false;
    spawn(state, CompoundType::random, events);
}

// Whether the action's own values are ones it can take.
bool wellFormed(const Action& action) {
    // The tiles of a drop or a hammer are left to their handlers, which have their own refusals.
    // The spawn amount is limited here because step casts it to a compound type.
    switch (action.kind) {
        case ActionKind::bomb:
            return action.tile.row >= 0 && action.tile.row < kBoardSize;
        case ActionKind::payout:
            return action.amount >= 0;
        case ActionKind::spawn:
            return action.amount >= 0 && action.amount <= 2;
        case ActionKind::drop:
        case ActionKind::turn:
        case ActionKind::hammer:
        case ActionKind::trash:
        case ActionKind::restart:
            return true;
    }
    return false;
}

bool needsCompound(ActionKind kind) {
    return kind == ActionKind::drop || kind == ActionKind::turn || kind == ActionKind::trash;
}

}  // namespace

// Quarter turns put the second die right of, above, left of and below the first: from column 2,
// row 2, turn 1 gives column 2, row 1. The result may lie off the board, which dropTiles checks.
Tile Compound::second(Tile first, int turn) {
    static constexpr int kColumn[4] = {1, 0, -1, 0};
    static constexpr int kRow[4] = {0, -1, 0, 1};
    const int quarter = turn & 3;
    return {first.column + kColumn[quarter], first.row + kRow[quarter]};
}

void Events::clear() {
    refusal = Refusal::none;
    // The tiles in `placed` are not reset; a count of 0 says that none of them apply.
    placedCount = 0;
    cascade.clear();
    points = 0;
    coinsSpent = 0;
    coinsPaid = 0;
    clearedRow.fill(0);
    spawned = false;
    next = {};
    gameOver = false;
}

GameState newGame(const Settings& settings, std::uint64_t seed, int coins) {
    GameState state;
    state.settings = settings;
    state.random.reseed(seed);
    state.coins = coins;
    state.hammerPrice = settings.startPrice;
    state.trashPrice = settings.startPrice;
    return state;
}

std::optional<DropTiles> dropTiles(const GameState& state, Tile first) {
    if (state.over || state.compound.empty()) {
        return std::nullopt;
    }
    const DropTiles drop{{first, Compound::second(first, state.compound.turn)},
                         state.compound.size};
    // Checks as many tiles as the compound has dice, so a single die fits at the edge even if the
    // second tile would be off the board.
    for (int i = 0; i < drop.count; ++i) {
        const Tile tile = drop.tiles[static_cast<std::size_t>(i)];
        if (!tile.onBoard() || !state.board.empty(tile)) {
            return std::nullopt;
        }
    }
    return drop;
}

int gameOverCoins(int score) {
    // The division drops the remainder before doubling, so scores of 120 and 123 both give 60.
    return 2 * (score / 4);
}

// Tells whether a hammer can be used at all; whether the chosen tile holds a die is checked in
// hammer.
Refusal hammerAllowed(const GameState& state) {
    if (state.over) {
        return Refusal::gameOver;
    }
    if (state.coins < state.hammerPrice) {
        return Refusal::notEnoughCoins;
    }
    const bool anyDie = std::any_of(state.board.values.begin(), state.board.values.end(),
                                    [](std::uint8_t value) { return value != 0; });
    return anyDie ? Refusal::none : Refusal::noDie;
}

void step(GameState& state, const Action& action, Events& events) {
    events.clear();
    // Comes first, so a malformed action is reported as such even when the game is over.
    if (!wellFormed(action)) {
        events.refusal = Refusal::badAction;
        return;
    }
    const bool alwaysPlays =
        action.kind == ActionKind::restart || action.kind == ActionKind::payout;
    if (state.over && !alwaysPlays) {
        events.refusal = Refusal::gameOver;
        return;
    }
    if (needsCompound(action.kind) && state.compound.empty()) {
        events.refusal = Refusal::noCompound;
        return;
    }
    switch (action.kind) {
        case ActionKind::drop:
            drop(state, action.tile, events);
            break;
        case ActionKind::turn:
            if (state.compound.size < 2) {
                events.refusal = Refusal::badAction;
                break;
            }
            state.compound.turn = static_cast<std::uint8_t>((state.compound.turn + 1) & 3);
            break;
        case ActionKind::hammer:
            hammer(state, action.tile, events);
            break;
        case ActionKind::trash:
            trash(state, events);
            break;
        case ActionKind::bomb:
            bomb(state, action.tile.row, events);
            break;
        case ActionKind::payout:
            // Widened before adding, so the test itself does not overflow. A payout that does not
            // fit is refused whole, not cut down.
            if (static_cast<long long>(state.coins) + action.amount >
                std::numeric_limits<int>::max()) {
                events.refusal = Refusal::badAction;
                break;
            }
            state.coins += action.amount;
            events.coinsPaid = action.amount;
            break;
        case ActionKind::restart:
            restart(state, events);
            break;
        case ActionKind::spawn:
            spawn(state, static_cast<CompoundType>(action.amount), events);
            break;
    }
}

// Works on a copy, so the caller's state stays as it was.
StepResult step(GameState state, const Action& action) {
    StepResult result{state, {}};
    step(result.state, action, result.events);
    return result;
}

// Plays on in place; the events of the step before are overwritten.
void step(StepResult& result, const Action& action) {
    step(result.state, action, result.events);
}

}  // namespace rules
